// Reading the picture file. Only regular files are opened: a FIFO named like a bitmap would
// block the reader, and a device must not be touched at all.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/posix/file_descriptor.h"

namespace platform::wallpaper {

// Whether path names a regular file, after following symbolic links.
bool IsRegularFile(const std::string& path);

// Whether path names a regular file that holds a whole picture: a bitmap whose header is sound
// and whose pixel rows are all in the file, or a file of another kind that Qt's reader knows.
// For desktops that decode the file themselves; nothing is decoded here.
bool IsWholePictureFile(const std::string& path);

// The size to decode a picture of the given full size at; asked only of formats that can.
using DecodeSize = std::function<QSize(QSize)>;

// A picture file, opened when it is a regular file.
class ImageFile {
 public:
  explicit ImageFile(const std::string& path);

  // The size of a whole, uncompressed 24-bit bitmap, whose rows readPlainRows copies straight
  // into 32-bit pixels; an empty size for any other file.
  QSize plainBitmapSize() const { return plainSize_; }
  // Writes the pixels of area, a part of a plain bitmap (counted from its top left corner), as
  // QImage::Format_RGB32 lays them out, area's row i at bits + i * bytesPerLine. False when
  // area is empty or not all in the picture, with nothing written, or when the file does not
  // hold its rows (it may have shrunk since it was opened), with some rows perhaps written.
  bool readPlainRows(const QRect& area, uchar* bits, qsizetype bytesPerLine);
  // As ReadImageFile does.
  QImage read(const DecodeSize& decodeSize = {}) const;

 private:
  FileDescriptor fd_;
  bool whole_ = false;
  QSize plainSize_;
  bool plainTopDown_ = false;
  std::uint64_t plainDataStart_ = 0;
  std::uint64_t plainRowSize_ = 0;
  // The file's bytes of the rows being read, kept from one call to the next.
  std::vector<unsigned char> rowBytes_;
};

// The decoded picture at path, every pixel as stored, or at the size decodeSize gives where the
// format can decode smaller; a null image when path is no regular file, cannot be read, does not
// decode, or is a bitmap that is not whole (a truncated bitmap would otherwise decode in part,
// with black rows).
QImage ReadImageFile(const std::string& path, const DecodeSize& decodeSize = {});

}  // namespace platform::wallpaper
