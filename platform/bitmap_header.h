// What a bitmap file's first bytes and its size say about it: whether its header is sound and
// every pixel row lies within the file; and, for a reader that can reach the whole file, whether
// a run-length code stream codes every pixel. Portable: the Windows wallpaper checks a picture's
// header before handing the file to the system, the Linux picture reader walks the stream too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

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
  // The header is sound and every pixel row lies within the file; for a run-length compressed
  // bitmap, its code stream lies within the file (CodesEveryPixel says whether it is whole).
  bool whole = false;
  std::int64_t width = 0;
  std::int64_t height = 0;  // negative when the rows run top down
  std::uint32_t bitCount = 0;
  std::uint32_t compression = kBitmapRgb;
  std::uint64_t dataStart = 0;
  std::uint64_t rowSize = 0;      // of an uncompressed bitmap, padding included
  std::uint64_t streamBytes = 0;  // of a run-length code stream
};

// The header in the count bytes read from the start of a file of fileSize bytes (count may be
// less than kBitmapHeaderBytes when the file is shorter).
BitmapHeader ParseBitmapHeader(const unsigned char* bytes, std::size_t count,
                               std::uint64_t fileSize);

// Copies count bytes at offset of the file; false when they are not all in it.
using ReadFileBytes =
    std::function<bool(std::uint64_t offset, unsigned char* into, std::size_t count)>;

// Whether a run-length compressed bitmap that ParseBitmapHeader found whole codes every pixel of
// every row and ends with its end marker within its stream. A stream may end a row early or skip
// ahead, leaving pixels that a reader fills with black: a stream of nothing but such skips costs
// a whole decode for a black screen, and a stream cut short shows a part of the picture.
bool CodesEveryPixel(const BitmapHeader& bitmap, const ReadFileBytes& read);

}  // namespace platform
