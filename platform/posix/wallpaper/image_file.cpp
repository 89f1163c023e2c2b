#include "platform/posix/wallpaper/image_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

#include "platform/posix/file_descriptor.h"
#include "platform/posix/wallpaper/bgr_row.h"

namespace platform::wallpaper {
namespace {

// The file header and the largest info header a bitmap can have.
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kLargestInfoHeader = 124;
// Info header sizes: the OS/2 core header, then the Windows ones from BITMAPINFOHEADER to
// BITMAPV5HEADER.
constexpr std::uint32_t kCoreHeader = 12;
constexpr std::uint32_t kInfoHeaders[] = {40, 52, 56, 64, 108, 124};
// Compression kinds.
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kAlphaBitFields = 6;

std::uint32_t Little(const unsigned char* bytes, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) {
    value = value << 8 | bytes[i];
  }
  return value;
}

// Opens path for reading when it is a regular file. The name may have been given to a FIFO
// since a check: opening without blocking and checking the opened file itself closes that gap.
int OpenRegularFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  struct stat status;
  if (fd >= 0 && (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))) {
    close(fd);
    return -1;
  }
  return fd;
}

// What a file's first bytes say about it as a bitmap.
struct BitmapHeader {
  // Starts with "BM"; any other file is left to Qt's reader.
  bool isBitmap = false;
  // The header is sound and every pixel row lies within the file.
  bool whole = false;
  std::int64_t width = 0;
  std::int64_t height = 0;  // negative when the rows run top down
  std::uint32_t bitCount = 0;
  std::uint32_t compression = kRgb;
  std::uint64_t dataStart = 0;
  std::uint64_t rowSize = 0;
};

BitmapHeader ReadBitmapHeader(int fd) {
  unsigned char header[kFileHeaderSize + kLargestInfoHeader] = {};
  const ssize_t got = pread(fd, header, sizeof header, 0);
  BitmapHeader bitmap;
  struct stat status;
  if (got < 2 || header[0] != 'B' || header[1] != 'M') {
    return bitmap;
  }
  bitmap.isBitmap = true;
  if (fstat(fd, &status) != 0 || got < static_cast<ssize_t>(kFileHeaderSize + 4)) {
    return bitmap;
  }
  const std::uint64_t fileSize = static_cast<std::uint64_t>(status.st_size);
  bitmap.dataStart = Little(header + 10, 4);
  const unsigned char* info = header + kFileHeaderSize;
  const std::uint32_t infoSize = Little(info, 4);
  std::uint32_t planes = 0;
  std::uint64_t compressedSize = 0;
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
    compressedSize = Little(info + 20, 4);
  } else {
    return bitmap;
  }
  const std::uint32_t bitCount = bitmap.bitCount;
  const bool knownDepth = bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 ||
                          bitCount == 24 || bitCount == 32;
  if (got < static_cast<ssize_t>(kFileHeaderSize + infoSize) || bitmap.width <= 0 ||
      bitmap.height == 0 || planes != 1 || !knownDepth ||
      bitmap.dataStart < kFileHeaderSize + infoSize || bitmap.dataStart > fileSize) {
    return bitmap;
  }
  const std::uint32_t compression = bitmap.compression;
  if (compression == kRle8 || compression == kRle4) {
    const bool depthFits = bitCount == (compression == kRle8 ? 8u : 4u);
    bitmap.whole = depthFits && compressedSize > 0 && bitmap.dataStart + compressedSize <= fileSize;
    return bitmap;
  }
  if (compression != kRgb && compression != kBitFields && compression != kAlphaBitFields) {
    return bitmap;
  }
  // Rows are padded to four bytes; a negative height only means the rows run top down.
  bitmap.rowSize = (static_cast<std::uint64_t>(bitmap.width) * bitCount + 31) / 32 * 4;
  const std::uint64_t rows =
      static_cast<std::uint64_t>(bitmap.height < 0 ? -bitmap.height : bitmap.height);
  bitmap.whole = rows <= (fileSize - bitmap.dataStart) / bitmap.rowSize;
  return bitmap;
}

// False for a bitmap whose header is unsound or whose pixel data reaches past the end of the
// file; true for a file that is no bitmap, which Qt's reader judges on its own.
bool BitmapIsWhole(int fd) {
  const BitmapHeader bitmap = ReadBitmapHeader(fd);
  return !bitmap.isBitmap || bitmap.whole;
}

// An uncompressed 24-bit bitmap: its rows are copied here rather than through Qt's reader.
bool IsPlain(const BitmapHeader& bitmap) {
  return bitmap.whole && bitmap.compression == kRgb && bitmap.bitCount == 24 &&
         bitmap.width <= std::numeric_limits<int>::max() &&
         std::abs(bitmap.height) <= std::numeric_limits<int>::max();
}

// Reads count bytes at offset whole; false at an error or the end of the file.
bool ReadFully(int fd, unsigned char* into, std::size_t count, std::uint64_t offset) {
  while (count > 0) {
    const ssize_t got = pread(fd, into, count, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      return false;
    }
    into += got;
    count -= static_cast<std::size_t>(got);
    offset += static_cast<std::uint64_t>(got);
  }
  return true;
}

}  // namespace

namespace {

// A format that can decode at a smaller size (JPEG) builds no more pixels than decodeSize asks
// for; the others decode whole.
void ChooseDecodeSize(QImageReader& reader, const DecodeSize& decodeSize) {
  if (!decodeSize || !reader.supportsOption(QImageIOHandler::ScaledSize)) {
    return;
  }
  const QSize full = reader.size();
  if (full.isEmpty()) {
    return;
  }
  const QSize wanted = decodeSize(full);
  if (wanted != full) {
    reader.setScaledSize(wanted);
  }
}

}  // namespace

bool IsRegularFile(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool IsWholePictureFile(const std::string& path) {
  FileDescriptor fd(OpenRegularFile(path));
  if (!fd.valid() || !BitmapIsWhole(fd.get())) {
    return false;
  }
  QFile file;
  return file.open(fd.get(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle) &&
         QImageReader(&file).canRead();
}

// A device is not even opened: opening one can have effects of its own.
ImageFile::ImageFile(const std::string& path)
    : fd_(IsRegularFile(path) ? OpenRegularFile(path) : -1) {
  if (fd_.valid()) {
    const BitmapHeader bitmap = ReadBitmapHeader(fd_.get());
    whole_ = !bitmap.isBitmap || bitmap.whole;
    if (IsPlain(bitmap)) {
      plainSize_ = QSize(static_cast<int>(bitmap.width), static_cast<int>(std::abs(bitmap.height)));
      plainTopDown_ = bitmap.height < 0;
      plainDataStart_ = bitmap.dataStart;
      plainRowSize_ = bitmap.rowSize;
    }
  }
}

bool ImageFile::readPlainRows(const QRect& area, uchar* bits, qsizetype bytesPerLine) {
  if (plainSize_.isEmpty() || area.isEmpty() || !QRect(QPoint(0, 0), plainSize_).contains(area)) {
    return false;
  }
  // The rows run bottom up in the file unless the height was negative; either way the rows
  // asked for are one stretch of the file. It is read a few dozen kilobytes at a time, into
  // memory that the allocator keeps for reuse: a larger buffer would be mapped afresh for each
  // change.
  constexpr std::uint64_t kReadBytes = 64 * 1024;
  const int rowsAtOnce = static_cast<int>(std::max<std::uint64_t>(1, kReadBytes / plainRowSize_));
  const int height = plainSize_.height();
  for (int done = 0; done < area.height(); done += rowsAtOnce) {
    const int count = std::min(rowsAtOnce, area.height() - done);
    // In the picture, these rows are top to top + count - 1.
    const int top = plainTopDown_ ? area.top() + done : area.bottom() - done - count + 1;
    const int firstInFile = plainTopDown_ ? top : height - 1 - (top + count - 1);
    const std::size_t bytes = static_cast<std::size_t>(count) * plainRowSize_;
    if (rowBytes_.size() < bytes) {
      rowBytes_.resize(bytes);
    }
    if (!ReadFully(fd_.get(), rowBytes_.data(), bytes,
                   plainDataStart_ + static_cast<std::uint64_t>(firstInFile) * plainRowSize_)) {
      return false;
    }
    constexpr int kBytesPerPixel = 3;
    for (int row = 0; row < count; ++row) {
      const int y = plainTopDown_ ? top + row : top + count - 1 - row;
      ConvertBgrRow(rowBytes_.data() + row * plainRowSize_ + area.left() * kBytesPerPixel,
                    reinterpret_cast<std::uint32_t*>(bits + (y - area.top()) * bytesPerLine),
                    area.width());
    }
  }
  return true;
}

QImage ImageFile::read(const DecodeSize& decodeSize) const {
  QImage image;
  QFile file;
  if (fd_.valid() && whole_ &&
      file.open(fd_.get(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
    QImageReader reader(&file);
    ChooseDecodeSize(reader, decodeSize);
    image = reader.read();
  }
  return image;
}

QImage ReadImageFile(const std::string& path, const DecodeSize& decodeSize) {
  return ImageFile(path).read(decodeSize);
}

}  // namespace platform::wallpaper
