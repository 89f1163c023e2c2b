#include "platform/posix/wallpaper/deadline_file_device.h"

#include <algorithm>

#include "platform/posix/system_calls.h"

namespace platform::wallpaper {

DeadlineFileDevice::DeadlineFileDevice(int fd, std::uint64_t size, Clock::duration limit)
    : fd_(fd), size_(size), limit_(limit), deadline_(Clock::now() + limit) {
  open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 DeadlineFileDevice::readData(char* data, qint64 maxSize) {
  if (passedDeadline()) {
    setErrorString(QStringLiteral("the time for reading the picture is up"));
    return -1;
  }
  const qint64 at = pos();
  if (at < 0 || static_cast<std::uint64_t>(at) >= size_) {
    return 0;
  }
  // No further than the size the file had when it was checked: a file that grows meanwhile
  // is read as it was.
  const std::uint64_t count =
      std::min(static_cast<std::uint64_t>(maxSize), size_ - static_cast<std::uint64_t>(at));
  return ReadSomeAt(fd_, data, count, static_cast<std::uint64_t>(at));
}

}  // namespace platform::wallpaper
