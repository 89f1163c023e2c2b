#include "platform/posix/wallpaper/image_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QImageReader>

namespace platform::wallpaper {

bool IsRegularFile(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

QImage ReadImageFile(const std::string& path) {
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
  if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
    QFile file;
    if (file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
      QImageReader reader(&file);
      image = reader.read();
    }
  }
  close(fd);
  return image;
}

}  // namespace platform::wallpaper
