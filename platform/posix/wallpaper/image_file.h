// Reading the picture file. Only regular files are opened: a FIFO named like a bitmap would
// block the reader, and a device must not be touched at all. Every picture is held to the
// budget of picture_budget.h before anything is decoded.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/posix/file_descriptor.h"
#include "platform/posix/wallpaper/picture_budget.h"

namespace platform::wallpaper {

// Whether path names a regular file, after following symbolic links.
bool IsRegularFile(const std::string& path);

// Whether path names a regular file that holds a whole picture within the budget: a bitmap,
// JPEG, GIF, PNG or X bitmap whose structure is whole, or a picture of another kind that Qt's
// reader decodes. For desktops that decode the file themselves: the formats whose structure is
// walked are not decoded here.
bool IsWholePictureFile(const std::string& path, const PictureBudget& budget = kPictureBudget);

// The size to decode a picture of the given full size at; asked only of formats that can.
using DecodeSize = std::function<QSize(QSize)>;

// A picture file, opened when it is a regular file, and its header and structure read.
class ImageFile {
 public:
  explicit ImageFile(const std::string& path, const PictureBudget& budget = kPictureBudget);

  // A picture of a format Qt's reader knows, within the budget, and whole as far as its
  // structure is walked here.
  bool acceptable() const { return acceptable_; }
  // Whether the format's structure is walked here (bitmap, JPEG, GIF, PNG, X bitmap); of any
  // other only a decode tells whether it is whole.
  bool structureKnown() const { return structureKnown_; }
  // The size of a whole, uncompressed 24-bit bitmap within the budget, whose rows
  // readPlainRows copies straight into 32-bit pixels; an empty size for any other file.
  QSize plainBitmapSize() const { return plainSize_; }
  // Writes the pixels of area, a part of a plain bitmap (counted from its top left corner), as
  // QImage::Format_RGB32 lays them out, area's row i at bits + i * bytesPerLine. False when
  // area is empty or not all in the picture, with nothing written, or when the file does not
  // hold its rows (it may have shrunk since it was opened), with some rows perhaps written.
  bool readPlainRows(const QRect& area, uchar* bits, qsizetype bytesPerLine);
  // As ReadImageFile does.
  QImage read(const DecodeSize& decodeSize = {}) const;

 private:
  PictureBudget budget_;
  FileDescriptor fd_;
  std::uint64_t size_ = 0;
  bool acceptable_ = false;
  bool structureKnown_ = false;
  QSize plainSize_;
  bool plainTopDown_ = false;
  std::uint64_t plainDataStart_ = 0;
  std::uint64_t plainRowSize_ = 0;
  // The file's bytes of the rows being read, kept from one call to the next.
  std::vector<unsigned char> rowBytes_;
};

// The decoded picture at path, every pixel as stored, or at the size decodeSize gives where the
// format can decode smaller; a null image when path is no regular file, cannot be read, does not
// decode, is over the budget, takes longer than the budget's time to read and decode, or is a
// bitmap, JPEG, GIF, PNG or X bitmap that is not whole (one cut short would otherwise decode in
// part, with black or grey rows).
QImage ReadImageFile(const std::string& path, const DecodeSize& decodeSize = {},
                     const PictureBudget& budget = kPictureBudget);

}  // namespace platform::wallpaper
