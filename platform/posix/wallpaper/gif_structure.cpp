// A GIF file's blocks, walked from its start to its trailer. A GIF cut short decodes in part,
// its missing rows left as they were; the walk asks for the trailer.
#include <algorithm>
#include <cstring>

#include "platform/posix/wallpaper/picture_structure.h"

namespace platform::wallpaper {
namespace {

std::uint64_t Little16(const unsigned char* bytes) {
  return static_cast<std::uint64_t>(bytes[1]) << 8 | bytes[0];
}

// GIF's colour tables: 3 bytes for each of 2^(n+1) colours, n the packed field's low bits.
constexpr unsigned char kColourTable = 0x80;
std::uint64_t ColourTableBytes(unsigned char packed) {
  return packed & kColourTable ? 3u << ((packed & 7u) + 1) : 0;
}

constexpr unsigned char kExtension = 0x21;
constexpr unsigned char kImage = 0x2c;
constexpr unsigned char kTrailer = 0x3b;
constexpr std::uint64_t kScreenDescriptorEnd = 13;
constexpr std::size_t kImageDescriptorSize = 9;

// The offset after the data sub-blocks that start at at, the last one empty; 0 when they run
// past the end of the file.
std::uint64_t AfterSubBlocks(FileBytes& file, std::uint64_t at) {
  unsigned char length = 0;
  do {
    if (!file.read(at, &length, 1)) {
      return 0;
    }
    at += 1 + length;
  } while (length != 0);
  return at;
}

}  // namespace

PictureStructure GifStructure(FileBytes& file) {
  PictureStructure structure;
  unsigned char screen[kScreenDescriptorEnd];
  if (!file.read(0, screen, sizeof screen) ||
      (std::memcmp(screen, "GIF87a", 6) != 0 && std::memcmp(screen, "GIF89a", 6) != 0)) {
    return structure;
  }
  // Qt's reader makes a picture of the screen's size, grown to hold the first image.
  std::uint64_t width = Little16(screen + 6);
  std::uint64_t height = Little16(screen + 8);
  bool imageSeen = false;
  std::uint64_t at = kScreenDescriptorEnd + ColourTableBytes(screen[10]);
  for (;;) {
    unsigned char block = 0;
    if (!file.read(at++, &block, 1)) {
      return structure;
    }
    if (block == kTrailer) {
      break;
    }
    if (block == kExtension) {
      at = AfterSubBlocks(file, at + 1);
    } else if (block == kImage) {
      unsigned char image[kImageDescriptorSize];
      if (!file.read(at, image, sizeof image)) {
        return structure;
      }
      if (!imageSeen) {
        width = std::max(width, Little16(image) + Little16(image + 4));
        height = std::max(height, Little16(image + 2) + Little16(image + 6));
      }
      imageSeen = true;
      // After the descriptor and its colour table, one byte of code size, then the codes.
      at = AfterSubBlocks(file, at + sizeof image + ColourTableBytes(image[8]) + 1);
    } else {
      return structure;
    }
    if (at == 0) {
      return structure;
    }
  }
  structure.whole = imageSeen;
  structure.cost.pixels = width * height;
  structure.cost.bytes = structure.cost.pixels * kBytesPerPixel;
  return structure;
}

}  // namespace platform::wallpaper
