#include "platform/posix/wallpaper/image_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QImageReader>
#include <QPixelFormat>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/posix/file_descriptor.h"
#include "platform/posix/system_calls.h"
#include "platform/posix/wallpaper/bgr_row.h"
#include "platform/posix/wallpaper/bitmap_structure.h"
#include "platform/posix/wallpaper/deadline_file_device.h"
#include "platform/posix/wallpaper/file_bytes.h"
#include "platform/posix/wallpaper/picture_structure.h"

namespace platform::wallpaper {

namespace {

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

// What decoding a picture of a format whose structure is not walked here costs, from what its
// reader says of its header; nothing when the reader cannot tell its size.
PictureCost CostFromReader(QImageReader& reader) {
  const QSize size = reader.size();
  PictureCost cost;
  if (size.isEmpty()) {
    return cost;
  }
  const std::uint64_t bitsPerPixel =
      reader.imageFormat() == QImage::Format_Invalid
          ? 0
          : QImage::toPixelFormat(reader.imageFormat()).bitsPerPixel();
  cost.pixels =
      static_cast<std::uint64_t>(size.width()) * static_cast<std::uint64_t>(size.height());
  cost.bytes = cost.pixels * std::max(kBytesPerPixel, bitsPerPixel / 8);
  return cost;
}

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

// Qt's allocation limit, in whole megabytes, is the budget's too: it holds each picture the
// decoder makes, at the size it is decoded at.
int AllocationLimitMegabytes(const PictureBudget& budget) {
  return static_cast<int>(std::min<std::uint64_t>(budget.bytes >> 20, INT32_MAX));
}

}  // namespace

bool IsRegularFile(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool IsWholePictureFile(const std::string& path, const PictureBudget& budget) {
  const ImageFile file(path, budget);
  return file.acceptable() && (file.structureKnown() || !file.read().isNull());
}

// A device is not even opened: opening one can have effects of its own.
ImageFile::ImageFile(const std::string& path, const PictureBudget& budget)
    : budget_(budget), fd_(IsRegularFile(path) ? OpenRegularFile(path) : -1) {
  struct stat status;
  if (!fd_.valid() || fstat(fd_.get(), &status) != 0) {
    return;
  }
  size_ = static_cast<std::uint64_t>(status.st_size);
  // The format is the one Qt's reader finds in the file, so that the walk is the decoder's.
  DeadlineFileDevice device(fd_.get(), size_, budget.time);
  QImageReader reader(&device);
  const QByteArray format = reader.format();
  FileBytes bytes(fd_.get(), size_);
  PictureStructure structure;
  structureKnown_ = true;
  if (format == "bmp") {
    const BitmapHeader bitmap = ReadBitmapHeader(bytes);
    structure = BitmapStructure(bitmap);
    if (IsPlain(bitmap)) {
      plainSize_ = QSize(static_cast<int>(bitmap.width), static_cast<int>(std::abs(bitmap.height)));
      plainTopDown_ = bitmap.height < 0;
      plainDataStart_ = bitmap.dataStart;
      plainRowSize_ = bitmap.rowSize;
    }
  } else if (format == "jpeg") {
    structure = JpegStructure(bytes);
  } else if (format == "gif") {
    structure = GifStructure(bytes);
  } else if (format == "png") {
    structure = PngStructure(bytes);
  } else if (format == "xbm") {
    structure = XbmStructure(bytes, reader.size());
  } else {
    structureKnown_ = false;
    structure.whole = !format.isEmpty();
    structure.cost = CostFromReader(reader);
  }
  acceptable_ = structure.whole && WithinBudget(structure.cost, budget) && !device.passedDeadline();
  if (!acceptable_) {
    plainSize_ = QSize();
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
    if (!ReadAllAt(fd_.get(), rowBytes_.data(), bytes,
                   plainDataStart_ + static_cast<std::uint64_t>(firstInFile) * plainRowSize_)) {
      return false;
    }
    constexpr int kFileBytesPerPixel = 3;
    for (int row = 0; row < count; ++row) {
      const int y = plainTopDown_ ? top + row : top + count - 1 - row;
      ConvertBgrRow(rowBytes_.data() + row * plainRowSize_ + area.left() * kFileBytesPerPixel,
                    reinterpret_cast<std::uint32_t*>(bits + (y - area.top()) * bytesPerLine),
                    area.width());
    }
  }
  return true;
}

QImage ImageFile::read(const DecodeSize& decodeSize) const {
  if (!acceptable_) {
    return QImage();
  }
  DeadlineFileDevice device(fd_.get(), size_, budget_.time);
  QImageReader reader(&device);
  reader.setAllocationLimit(AllocationLimitMegabytes(budget_));
  ChooseDecodeSize(reader, decodeSize);
  // The wait for the screen, in choosing the size, is no part of the decode's time.
  device.restartClock();
  QImage image = reader.read();
  return device.passedDeadline() ? QImage() : image;
}

QImage ReadImageFile(const std::string& path, const DecodeSize& decodeSize,
                     const PictureBudget& budget) {
  return ImageFile(path, budget).read(decodeSize);
}

}  // namespace platform::wallpaper
