/*
 * Reads a bitmap's file and info headers into a BitmapHeader and decides whether its pixel data
 * can lie whole in the file. ParseBitmapHeader needs only the first bytes and the file size. It
 * fills fields as it goes and returns at the first unsound part, so whole stays false unless every
 * check passes. For run-length bitmaps, CodesEveryPixel then walks the code stream through the
 * caller's read function, relying on the dataStart, streamBytes, width, height and compression
 * that the parse set.
 */
#include "platform/bitmap_header.h"

#include <algorithm>
#include <iterator>

namespace platform {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
// Info header sizes: the OS/2 core header, then the Windows ones from BITMAPINFOHEADER to
// BITMAPV5HEADER.
constexpr std::uint32_t kCoreHeader = 12;
constexpr std::uint32_t kInfoHeaders[] = {40, 52, 56, 64, 108, 124};

// Little-endian value of count bytes, the last byte shifted in first: bytes 0x36 0x00 give 54.
std::uint32_t Little(const unsigned char* bytes, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) {
    value = value << 8 | bytes[i];
  }
  return value;
}

// A negative height only means the rows run top down.
std::uint64_t RowCount(const BitmapHeader& bitmap) {
  // In 64 bits, so negating the smallest 32-bit height cannot overflow.
  return static_cast<std::uint64_t>(bitmap.height < 0 ? -bitmap.height : bitmap.height);
}

}  // namespace

BitmapHeader ParseBitmapHeader(const unsigned char* bytes, std::size_t count,
                               std::uint64_t fileSize) {
  BitmapHeader bitmap;
  if (count < 2 || bytes[0] != 'B' || bytes[1] != 'M') {
    return bitmap;
  }
  bitmap.isBitmap = true;
  // A zero-filled copy: the fixed offsets below read zeros past a short file's end rather than
  // past the caller's bytes, and the count check below still refuses a header cut short.
  unsigned char header[kBitmapHeaderBytes] = {};
  std::copy_n(bytes, std::min(count, kBitmapHeaderBytes), header);
  if (count < kFileHeaderSize + 4) {
    return bitmap;
  }
  bitmap.dataStart = Little(header + 10, 4);
  const unsigned char* info = header + kFileHeaderSize;
  const std::uint32_t infoSize = Little(info, 4);
  std::uint32_t planes = 0;
  // The core header holds 16-bit unsigned sizes, so its height is never negative.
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
    bitmap.streamBytes = Little(info + 20, 4);
  } else {
    return bitmap;
  }
  const std::uint32_t bitCount = bitmap.bitCount;
  const bool knownDepth = bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 ||
                          bitCount == 24 || bitCount == 32;
  // dataStart must lie after both headers and within the file, so fileSize - dataStart below
  // cannot wrap.
  if (count < kFileHeaderSize + infoSize || bitmap.width <= 0 || bitmap.height == 0 ||
      planes != 1 || !knownDepth || bitmap.dataStart < kFileHeaderSize + infoSize ||
      bitmap.dataStart > fileSize) {
    return bitmap;
  }
  const std::uint32_t compression = bitmap.compression;
  if (compression == kBitmapRle8 || compression == kBitmapRle4) {
    const bool depthFits = bitCount == (compression == kBitmapRle8 ? 8u : 4u);
    bitmap.whole =
        depthFits && bitmap.streamBytes > 0 && bitmap.dataStart + bitmap.streamBytes <= fileSize;
    return bitmap;
  }
  if (compression != kBitmapRgb && compression != kBitmapBitFields &&
      compression != kBitmapAlphaBitFields) {
    return bitmap;
  }
  // Rows are padded to four bytes.
  bitmap.rowSize = (static_cast<std::uint64_t>(bitmap.width) * bitCount + 31) / 32 * 4;
  // Dividing the room left by the row size, rather than multiplying rows by it, cannot overflow.
  // For example, 1920 pixels at 24 bits give (46080+31)/32*4 = 5760 bytes a row. rowSize is
  // nonzero because width and bitCount are.
  bitmap.whole = RowCount(bitmap) <= (fileSize - bitmap.dataStart) / bitmap.rowSize;
  return bitmap;
}

bool CodesEveryPixel(const BitmapHeader& bitmap, const ReadFileBytes& read) {
  const std::uint64_t width = static_cast<std::uint64_t>(bitmap.width);
  const std::uint64_t rows = RowCount(bitmap);
  const bool fourBit = bitmap.compression == kBitmapRle4;
  const std::uint64_t end = bitmap.dataStart + bitmap.streamBytes;
  std::uint64_t x = 0;
  std::uint64_t y = 0;
  unsigned char code[2];
  // A read that fails, or a stream that runs out before the end marker, yields false.
  for (std::uint64_t at = bitmap.dataStart; at + 2 <= end && read(at, code, 2); at += 2) {
    if (code[0] > 0) {  // a run of code[0] pixels
      // Runs are clamped to the width, so an overlong run fills the row but no more.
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
      // Whole when every row was ended, or when the last row is full as the marker comes.
      return y >= rows || (y + 1 == rows && x == width);
    } else if (code[1] == 2) {  // a skip
      return false;
    } else {  // code[1] pixels as they are, padded to two bytes
      // Four-bit pixels pack two to a byte, so 3 pixels take 2 bytes. In eight-bit, 3 pixels take
      // 3 bytes, padded to 4, so at moves 6 with the loop's step.
      const std::uint64_t bytes = fourBit ? (code[1] + 1u) / 2 : code[1];
      at += bytes + bytes % 2;
      x = std::min(width, x + code[1]);
    }
  }
  return false;
}

}  // namespace platform
