#include "platform/posix/wallpaper/bitmap_header.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <limits>

namespace platform::wallpaper {
namespace {

// The file header and the largest info header a bitmap can have.
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kLargestInfoHeader = 124;
// Info header sizes: the OS/2 core header, then the Windows ones from BITMAPINFOHEADER to
// BITMAPV5HEADER.
constexpr std::uint32_t kCoreHeader = 12;
constexpr std::uint32_t kInfoHeaders[] = {40, 52, 56, 64, 108, 124};

std::uint32_t Little(const unsigned char* bytes, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) {
    value = value << 8 | bytes[i];
  }
  return value;
}

// Whether a run-length code stream codes every pixel of every row and ends with its end
// marker within length bytes. A stream may end a row early or skip ahead, leaving pixels that
// the reader fills with black: a stream of nothing but such skips costs a whole decode for a
// black screen, and a stream cut short shows a part of the picture.
bool CodesEveryPixel(FileBytes& file, std::uint64_t start, std::uint64_t length,
                     std::uint64_t width, std::uint64_t rows, bool fourBit) {
  const std::uint64_t end = start + length;
  std::uint64_t x = 0;
  std::uint64_t y = 0;
  unsigned char code[2];
  for (std::uint64_t at = start; at + 2 <= end && file.read(at, code, 2); at += 2) {
    if (code[0] > 0) {  // a run of code[0] pixels
      x = std::min(width, x + code[0]);
      continue;
    }
    if (code[1] == 0) {  // end of the row
      if (x < width && y < rows) {
        return false;
      }
      x = 0;
      ++y;
    } else if (code[1] == 1) {  // end of the picture
      return y >= rows || (y + 1 == rows && x == width);
    } else if (code[1] == 2) {  // a skip
      return false;
    } else {  // code[1] pixels as they are, padded to two bytes
      const std::uint64_t bytes = fourBit ? (code[1] + 1u) / 2 : code[1];
      at += bytes + bytes % 2;
      x = std::min(width, x + code[1]);
    }
  }
  return false;
}

}  // namespace

BitmapHeader ReadBitmapHeader(FileBytes& file) {
  unsigned char header[kFileHeaderSize + kLargestInfoHeader] = {};
  const std::size_t got =
      static_cast<std::size_t>(std::min<std::uint64_t>(file.size(), sizeof header));
  BitmapHeader bitmap;
  if (got < 2 || !file.read(0, header, got) || header[0] != 'B' || header[1] != 'M') {
    return bitmap;
  }
  bitmap.isBitmap = true;
  if (got < kFileHeaderSize + 4) {
    return bitmap;
  }
  const std::uint64_t fileSize = file.size();
  bitmap.dataStart = Little(header + 10, 4);
  const unsigned char* info = header + kFileHeaderSize;
  const std::uint32_t infoSize = Little(info, 4);
  std::uint32_t planes = 0;
  std::uint64_t compressedSize = 0;
  if (infoSize == kCoreHeader) {
    bitmap.width = Little(info + 4, 2);
    bitmap.height = Little(info + 6, 2);
    planes = Little(info + 8, 2);
    bitmap.bitCount = Little(info + 10, 2);
  } else if (std::find(std::begin(kInfoHeaders), std::end(kInfoHeaders), infoSize) !=
             std::end(kInfoHeaders)) {
    bitmap.width = static_cast<std::int32_t>(Little(info + 4, 4));
    bitmap.height = static_cast<std::int32_t>(Little(info + 8, 4));
    planes = Little(info + 12, 2);
    bitmap.bitCount = Little(info + 14, 2);
    bitmap.compression = Little(info + 16, 4);
    compressedSize = Little(info + 20, 4);
  } else {
    return bitmap;
  }
  const std::uint32_t bitCount = bitmap.bitCount;
  const bool knownDepth = bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 ||
                          bitCount == 24 || bitCount == 32;
  if (got < kFileHeaderSize + infoSize || bitmap.width <= 0 || bitmap.height == 0 || planes != 1 ||
      !knownDepth || bitmap.dataStart < kFileHeaderSize + infoSize || bitmap.dataStart > fileSize) {
    return bitmap;
  }
  const std::uint32_t compression = bitmap.compression;
  const std::uint64_t rows =
      static_cast<std::uint64_t>(bitmap.height < 0 ? -bitmap.height : bitmap.height);
  if (compression == kRle8 || compression == kRle4) {
    const bool depthFits = bitCount == (compression == kRle8 ? 8u : 4u);
    bitmap.whole =
        depthFits && compressedSize > 0 && bitmap.dataStart + compressedSize <= fileSize &&
        CodesEveryPixel(file, bitmap.dataStart, compressedSize,
                        static_cast<std::uint64_t>(bitmap.width), rows, compression == kRle4);
    return bitmap;
  }
  if (compression != kRgb && compression != kBitFields && compression != kAlphaBitFields) {
    return bitmap;
  }
  // Rows are padded to four bytes; a negative height only means the rows run top down.
  bitmap.rowSize = (static_cast<std::uint64_t>(bitmap.width) * bitCount + 31) / 32 * 4;
  bitmap.whole = rows <= (fileSize - bitmap.dataStart) / bitmap.rowSize;
  return bitmap;
}

bool IsPlain(const BitmapHeader& bitmap) {
  return bitmap.whole && bitmap.compression == kRgb && bitmap.bitCount == 24 &&
         bitmap.width <= std::numeric_limits<int>::max() &&
         std::abs(bitmap.height) <= std::numeric_limits<int>::max();
}

PictureStructure BitmapStructure(const BitmapHeader& bitmap) {
  PictureStructure structure;
  structure.whole = bitmap.whole;
  if (bitmap.whole) {
    structure.cost.pixels = static_cast<std::uint64_t>(bitmap.width) *
                            static_cast<std::uint64_t>(std::abs(bitmap.height));
    structure.cost.bytes = structure.cost.pixels * kBytesPerPixel;
  }
  return structure;
}

}  // namespace platform::wallpaper
