// An X bitmap's bits, counted: Qt's reader takes a file cut short for a picture whose missing
// rows are blank. The bits are hexadecimal numbers of one byte each, 0x.., between braces.
#include "platform/posix/wallpaper/picture_structure.h"

namespace platform::wallpaper {

PictureStructure XbmStructure(FileBytes& file, QSize size) {
  PictureStructure structure;
  if (size.isEmpty()) {
    return structure;
  }
  const std::uint64_t width = static_cast<std::uint64_t>(size.width());
  const std::uint64_t height = static_cast<std::uint64_t>(size.height());
  const std::uint64_t needed = (width + 7) / 8 * height;
  std::uint64_t found = 0;
  unsigned char previous = 0;
  unsigned char byte = 0;
  for (std::uint64_t at = file.find(0, '{') + 1; file.read(at, &byte, 1); ++at) {
    if (byte == '}') {
      structure.whole = found >= needed;
      break;
    }
    found += previous == '0' && (byte == 'x' || byte == 'X');
    previous = byte;
  }
  structure.cost.pixels = width * height;
  structure.cost.bytes = structure.cost.pixels * kBytesPerPixel;
  return structure;
}

}  // namespace platform::wallpaper
