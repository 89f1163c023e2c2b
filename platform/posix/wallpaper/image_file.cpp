#include "platform/posix/wallpaper/image_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <cstdint>

#include "platform/posix/file_descriptor.h"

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

// False for a bitmap whose header is unsound or whose pixel data reaches past the end of the
// file; true for a file that is no bitmap, which Qt's reader judges on its own.
bool BitmapIsWhole(int fd) {
  unsigned char header[kFileHeaderSize + kLargestInfoHeader] = {};
  const ssize_t got = pread(fd, header, sizeof header, 0);
  struct stat status;
  if (got < 2 || header[0] != 'B' || header[1] != 'M') {
    return true;
  }
  if (fstat(fd, &status) != 0 || got < static_cast<ssize_t>(kFileHeaderSize + 4)) {
    return false;
  }
  const std::uint64_t fileSize = static_cast<std::uint64_t>(status.st_size);
  const std::uint64_t dataStart = Little(header + 10, 4);
  const unsigned char* info = header + kFileHeaderSize;
  const std::uint32_t infoSize = Little(info, 4);
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::uint32_t planes = 0;
  std::uint32_t bitCount = 0;
  std::uint32_t compression = kRgb;
  std::uint64_t compressedSize = 0;
  if (infoSize == kCoreHeader) {
    width = Little(info + 4, 2);
    height = Little(info + 6, 2);
    planes = Little(info + 8, 2);
    bitCount = Little(info + 10, 2);
  } else if (std::find(std::begin(kInfoHeaders), std::end(kInfoHeaders), infoSize) !=
             std::end(kInfoHeaders)) {
    width = static_cast<std::int32_t>(Little(info + 4, 4));
    height = static_cast<std::int32_t>(Little(info + 8, 4));
    planes = Little(info + 12, 2);
    bitCount = Little(info + 14, 2);
    compression = Little(info + 16, 4);
    compressedSize = Little(info + 20, 4);
  } else {
    return false;
  }
  const bool knownDepth = bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 ||
                          bitCount == 24 || bitCount == 32;
  if (got < static_cast<ssize_t>(kFileHeaderSize + infoSize) || width <= 0 || height == 0 ||
      planes != 1 || !knownDepth || dataStart < kFileHeaderSize + infoSize ||
      dataStart > fileSize) {
    return false;
  }
  if (compression == kRle8 || compression == kRle4) {
    const bool depthFits = bitCount == (compression == kRle8 ? 8u : 4u);
    return depthFits && compressedSize > 0 && dataStart + compressedSize <= fileSize;
  }
  if (compression != kRgb && compression != kBitFields && compression != kAlphaBitFields) {
    return false;
  }
  // Rows are padded to four bytes; a negative height only means the rows run top down.
  const std::uint64_t rowSize = (static_cast<std::uint64_t>(width) * bitCount + 31) / 32 * 4;
  const std::uint64_t rows = static_cast<std::uint64_t>(height < 0 ? -height : height);
  return rows <= (fileSize - dataStart) / rowSize;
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

QImage ReadImageFile(const std::string& path, const DecodeSize& decodeSize) {
  if (!IsRegularFile(path)) {
    return QImage();
  }
  // The name may have been given to a FIFO since the check: opening without blocking and
  // checking the opened file itself closes that gap.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    return QImage();
  }
  QImage image;
  struct stat status;
  if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && BitmapIsWhole(fd)) {
    QFile file;
    if (file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
      QImageReader reader(&file);
      ChooseDecodeSize(reader, decodeSize);
      image = reader.read();
    }
  }
  close(fd);
  return image;
}

}  // namespace platform::wallpaper
