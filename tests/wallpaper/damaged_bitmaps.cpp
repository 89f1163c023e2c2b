/*
 * Builds damaged copies of one whole bitmap for the reader to refuse. Some copies are cut at
 * several lengths. Others have one little-endian header field rewritten so that it is unknown,
 * zero or at odds with the pixel data.
 */
#include "tests/wallpaper/damaged_bitmaps.h"

#include <cstdint>

namespace wallpaper_test {
namespace {

// Offsets of the header fields changed below.
constexpr std::size_t kDataOffset = 10;
constexpr std::size_t kInfoSize = 14;
constexpr std::size_t kWidth = 18;
constexpr std::size_t kHeight = 22;
constexpr std::size_t kBitCount = 28;
constexpr std::size_t kCompression = 30;
constexpr std::size_t kHeadersEnd = 54;

// Reads four bytes at offset as a little-endian signed 32-bit value; bytes must hold at least
// offset+4 of them.
std::int32_t Read32(const std::string& bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) {
    value = value << 8 | static_cast<unsigned char>(bytes[offset + static_cast<std::size_t>(i)]);
  }
  return static_cast<std::int32_t>(value);
}

// Returns a copy of bytes with the low size bytes of value written low byte first; a negative
// value such as -(height+1) lands as its two's-complement bytes.
std::string With(std::string bytes, std::size_t offset, std::int64_t value, int size = 4) {
  for (int i = 0; i < size; ++i) {
    bytes[offset + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xff);
  }
  return bytes;
}

}  // namespace

std::vector<DamagedBitmap> DamagedBitmaps(const std::string& whole) {
  // Read from whole, so each mismatch is relative to it: a height of 3 is rewritten as 4, or as -4
  // for top down.
  const std::int32_t width = Read32(whole, kWidth);
  const std::int32_t height = Read32(whole, kHeight);
  return {
      {"short by one byte", whole.substr(0, whole.size() - 1)},
      {"cut in half", whole.substr(0, whole.size() / 2)},
      {"headers alone", whole.substr(0, kHeadersEnd)},
      {"file header alone", whole.substr(0, kInfoSize)},
      {"more rows than the data holds", With(whole, kHeight, height + 1)},
      {"more rows top down than the data holds", With(whole, kHeight, -(height + 1))},
      {"wider than the data", With(whole, kWidth, width * 2)},
      {"pixel data past the end",
       With(whole, kDataOffset, static_cast<std::int64_t>(whole.size()))},
      {"pixel data inside the header", With(whole, kDataOffset, 20)},
      {"unknown info header size", With(whole, kInfoSize, 41)},
      {"unknown bit count", With(whole, kBitCount, 7, 2)},
      {"unknown compression", With(whole, kCompression, 9)},
      {"no width", With(whole, kWidth, 0)},
      {"no height", With(whole, kHeight, 0)},
  };
}

}  // namespace wallpaper_test
