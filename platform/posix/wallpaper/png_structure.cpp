// A PNG file's chunks, walked from its signature to its IEND chunk.
#include <cstring>

#include "platform/posix/wallpaper/picture_structure.h"

namespace platform::wallpaper {
namespace {

// Reads four bytes as a big-endian value, widened so that a width times a height cannot overflow.
std::uint64_t Big32(const unsigned char* bytes) {
  return static_cast<std::uint64_t>(bytes[0]) << 24 | static_cast<std::uint64_t>(bytes[1]) << 16 |
         static_cast<std::uint64_t>(bytes[2]) << 8 | bytes[3];
}

constexpr unsigned char kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::uint64_t kLargestChunk = 0x7fffffff;
// IHDR's data holds the width and the height in four bytes each, then the bit depth at offset 8.
constexpr std::uint64_t kHeaderChunkSize = 13;
constexpr unsigned kSixteenBits = 16;

}  // namespace

PictureStructure PngStructure(FileBytes& file) {
  PictureStructure structure;
  unsigned char signature[sizeof kPngSignature];
  if (!file.read(0, signature, sizeof signature) ||
      std::memcmp(signature, kPngSignature, sizeof signature) != 0) {
    // A failed walk leaves whole false and pixels zero, which WithinBudget refuses.
    return structure;
  }
  bool headerSeen = false;
  bool dataSeen = false;
  unsigned char header[kHeaderChunkSize] = {};
  // Each chunk takes 12 + length bytes, so an IHDR at offset 8 puts the next chunk at 33.
  for (std::uint64_t at = sizeof signature;;) {
    unsigned char chunk[8];
    if (!file.read(at, chunk, sizeof chunk)) {
      return structure;
    }
    const std::uint64_t length = Big32(chunk);
    // Each chunk: its length, its type, its data and a checksum of four bytes.
    if (length > kLargestChunk || at + 12 + length > file.size()) {
      return structure;
    }
    const bool isHeader = std::memcmp(chunk + 4, "IHDR", 4) == 0;
    if (isHeader != !headerSeen) {
      return structure;  // the header chunk comes first, and only once
    }
    if (isHeader) {
      if (length != kHeaderChunkSize || !file.read(at + 8, header, kHeaderChunkSize)) {
        return structure;
      }
      headerSeen = true;
    }
    // IDAT's position is not checked, only that one came before IEND.
    dataSeen = dataSeen || std::memcmp(chunk + 4, "IDAT", 4) == 0;
    if (std::memcmp(chunk + 4, "IEND", 4) == 0) {
      break;
    }
    at += 12 + length;
  }
  // The loop leaves only through IEND, after an IHDR chunk has filled header.
  structure.whole = dataSeen;
  structure.cost.pixels = Big32(header) * Big32(header + 4);
  // A 16-bit 1000x1000 picture costs 1,000,000 × 8 = 8,000,000 bytes.
  structure.cost.bytes = structure.cost.pixels * (header[8] == kSixteenBits ? 8 : kBytesPerPixel);
  return structure;
}

}  // namespace platform::wallpaper
