// What a picture file's structure says before anything is decoded: whether every part its format
// requires is in the file, up to the format's own end, and what decoding the whole picture costs.
// Qt's decoders build a picture from a file cut short or with its code stream missing (grey or
// black rows) and report success; these walks tell such a file apart.
#pragma once

#include <QSize>

#include "platform/posix/wallpaper/file_bytes.h"
#include "platform/posix/wallpaper/picture_budget.h"

namespace platform::wallpaper {

struct PictureStructure {
  bool whole = false;
  // Of the picture at full size, whatever size it is decoded at.
  PictureCost cost;
};

// Bytes a pixel of a decoded picture takes: Qt's 32-bit formats, which the program's pictures
// are converted to in any case.
inline constexpr std::uint64_t kBytesPerPixel = 4;

// Each for a file that Qt's reader takes for that format; a bitmap's in bitmap_structure.h.
PictureStructure JpegStructure(FileBytes& file);
PictureStructure GifStructure(FileBytes& file);
PictureStructure PngStructure(FileBytes& file);
// size: what the reader says of the header.
PictureStructure XbmStructure(FileBytes& file, QSize size);

}  // namespace platform::wallpaper
