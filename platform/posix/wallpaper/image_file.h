// Reading the picture file. Only regular files are opened: a FIFO named like a bitmap would
// block the reader, and a device must not be touched at all.
#pragma once

#include <QImage>
#include <QSize>
#include <functional>
#include <string>

namespace platform::wallpaper {

// Whether path names a regular file, after following symbolic links.
bool IsRegularFile(const std::string& path);

// Whether path names a regular file that holds a whole picture: a bitmap whose header is sound
// and whose pixel rows are all in the file, or a file of another kind that Qt's reader knows.
// For desktops that decode the file themselves; nothing is decoded here.
bool IsWholePictureFile(const std::string& path);

// The size to decode a picture of the given full size at; asked only of formats that can.
using DecodeSize = std::function<QSize(QSize)>;

// The decoded picture at path, every pixel as stored, or at the size decodeSize gives where the
// format can decode smaller; a null image when path is no regular file, cannot be read, does not
// decode, or is a bitmap that is not whole (a truncated bitmap would otherwise decode in part,
// with black rows).
QImage ReadImageFile(const std::string& path, const DecodeSize& decodeSize = {});

}  // namespace platform::wallpaper
