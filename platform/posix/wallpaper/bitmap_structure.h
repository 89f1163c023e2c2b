// A bitmap file's structure for the picture reader: the portable header rule, the run-length
// code stream walked through the file, and what decoding it costs.
#pragma once

#include "platform/bitmap_header.h"
#include "platform/posix/wallpaper/file_bytes.h"
#include "platform/posix/wallpaper/picture_structure.h"

namespace platform::wallpaper {

// The header of the file; a run-length compressed bitmap is whole only when its code stream
// codes every pixel. A file that does not start with "BM" is left to Qt's reader.
BitmapHeader ReadBitmapHeader(FileBytes& file);

// An uncompressed 24-bit bitmap: its rows can be copied straight into 32-bit pixels.
bool IsPlain(const BitmapHeader& bitmap);

// Whether the bitmap is whole, and what decoding it costs.
PictureStructure BitmapStructure(const BitmapHeader& bitmap);

}  // namespace platform::wallpaper
