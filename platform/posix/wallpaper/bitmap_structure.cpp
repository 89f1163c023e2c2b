/*
 * Reads the file's first bytes and parses them with the portable header rule. For a run-length
 * compressed bitmap that the parse found whole, it then walks the code stream through the file to
 * confirm that every pixel is coded. IsPlain and BitmapStructure work only from the resulting
 * header.
 */
#include "platform/posix/wallpaper/bitmap_structure.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace platform::wallpaper {

BitmapHeader ReadBitmapHeader(FileBytes& file) {
  unsigned char header[kBitmapHeaderBytes] = {};
  const std::size_t got =
      static_cast<std::size_t>(std::min<std::uint64_t>(file.size(), sizeof header));
  // A file shorter than the buffer is read only as far as it goes, and got tells the parser how
  // much is real; a failed read gives the default header, which is no bitmap.
  if (!file.read(0, header, got)) {
    return BitmapHeader();
  }
  BitmapHeader bitmap = ParseBitmapHeader(header, got, file.size());
  // The walk runs only for a header already found sound.
  if (bitmap.whole && (bitmap.compression == kBitmapRle8 || bitmap.compression == kBitmapRle4)) {
    bitmap.whole = CodesEveryPixel(
        bitmap, [&file](std::uint64_t offset, unsigned char* into, std::size_t count) {
          return file.read(offset, into, count);
        });
  }
  return bitmap;
}

bool IsPlain(const BitmapHeader& bitmap) {
  return bitmap.whole && bitmap.compression == kBitmapRgb && bitmap.bitCount == 24 &&
         bitmap.width <= std::numeric_limits<int>::max() &&
         std::abs(bitmap.height) <= std::numeric_limits<int>::max();
}

PictureStructure BitmapStructure(const BitmapHeader& bitmap) {
  PictureStructure structure;
  structure.whole = bitmap.whole;
  if (bitmap.whole) {
    // The height is negative for top-down rows, hence abs: 1920 by -1080 costs 2,073,600 pixels,
    // times kBytesPerPixel bytes.
    structure.cost.pixels = static_cast<std::uint64_t>(bitmap.width) *
                            static_cast<std::uint64_t>(std::abs(bitmap.height));
    structure.cost.bytes = structure.cost.pixels * kBytesPerPixel;
  }
  return structure;
}

}  // namespace platform::wallpaper
