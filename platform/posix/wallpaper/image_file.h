// Reading the picture file. Only regular files are opened: a FIFO named like a bitmap would
// block the reader, and a device must not be touched at all.
#pragma once

#include <QImage>
#include <string>

namespace platform::wallpaper {

// Whether path names a regular file, after following symbolic links.
bool IsRegularFile(const std::string& path);

// The decoded picture at path, every pixel as stored; a null image when path is no regular
// file, cannot be read or does not decode.
QImage ReadImageFile(const std::string& path);

}  // namespace platform::wallpaper
