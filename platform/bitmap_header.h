// What a bitmap file's first bytes and its size say about it: whether its header is sound and
// every pixel row lies within the file. Portable: the Windows wallpaper checks a picture with it
// before handing the file to the system, and any reader of bitmaps may.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// The file header and the largest info header (BITMAPV5HEADER) a bitmap can have: the bytes to
// read from the file's start.
constexpr std::size_t kBitmapHeaderBytes = 14 + 124;

// Compression kinds of the info header.
constexpr std::uint32_t kBitmapRgb = 0;
constexpr std::uint32_t kBitmapRle8 = 1;
constexpr std::uint32_t kBitmapRle4 = 2;
constexpr std::uint32_t kBitmapBitFields = 3;
constexpr std::uint32_t kBitmapAlphaBitFields = 6;

struct BitmapHeader {
  // Starts with "BM"; any other file is no bitmap.
  bool isBitmap = false;
  // The header is sound and every pixel row lies within the file.
  bool whole = false;
  std::int64_t width = 0;
  std::int64_t height = 0;  // negative when the rows run top down
  std::uint32_t bitCount = 0;
  std::uint32_t compression = kBitmapRgb;
  std::uint64_t dataStart = 0;
  std::uint64_t rowSize = 0;
};

// The header in the count bytes read from the start of a file of fileSize bytes (count may be
// less than kBitmapHeaderBytes when the file is shorter).
BitmapHeader ParseBitmapHeader(const unsigned char* bytes, std::size_t count,
                               std::uint64_t fileSize);

}  // namespace platform
