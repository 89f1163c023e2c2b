// A bitmap's headers, and whether its pixel data is all in the file.
#pragma once

#include <cstdint>

#include "platform/posix/wallpaper/file_bytes.h"
#include "platform/posix/wallpaper/picture_structure.h"

namespace platform::wallpaper {

// Compression kinds.
inline constexpr std::uint32_t kRgb = 0;
inline constexpr std::uint32_t kRle8 = 1;
inline constexpr std::uint32_t kRle4 = 2;
inline constexpr std::uint32_t kBitFields = 3;
inline constexpr std::uint32_t kAlphaBitFields = 6;

// What a file's first bytes say about it as a bitmap.
struct BitmapHeader {
  // Starts with "BM"; any other file is left to Qt's reader.
  bool isBitmap = false;
  // The header is sound and every pixel row lies within the file; for a run-length compressed
  // bitmap, its code stream codes every pixel of every row and ends within the file.
  bool whole = false;
  std::int64_t width = 0;
  std::int64_t height = 0;  // negative when the rows run top down
  std::uint32_t bitCount = 0;
  std::uint32_t compression = kRgb;
  std::uint64_t dataStart = 0;
  std::uint64_t rowSize = 0;
};

BitmapHeader ReadBitmapHeader(FileBytes& file);

// An uncompressed 24-bit bitmap: its rows can be copied straight into 32-bit pixels.
bool IsPlain(const BitmapHeader& bitmap);

// Whether the bitmap is whole, and what decoding it costs.
PictureStructure BitmapStructure(const BitmapHeader& bitmap);

}  // namespace platform::wallpaper
