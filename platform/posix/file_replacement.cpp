#include "platform/posix/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/posix/file_descriptor.h"
#include "platform/posix/path_split.h"

namespace platform {

bool WriteAllFromStart(int fd, std::string_view bytes) {
  off_t offset = 0;
  while (!bytes.empty()) {
    const ssize_t put = ::pwrite(fd, bytes.data(), bytes.size(), offset);
    if (put < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(put));
    offset += put;
  }
  return true;
}

Replacement ReplaceFile(const std::string& path, std::string_view bytes, mode_t mode) {
  const PathParts parts = SplitPath(path);
  std::string temporaryPath = parts.folder + "." + parts.name + ".XXXXXX";
  FileDescriptor fd(::mkostemp(temporaryPath.data(), O_CLOEXEC));
  if (!fd.valid()) {
    return Replacement::TemporaryRefused;
  }
  const bool replaced = ::fchmod(fd.get(), mode) == 0 && WriteAllFromStart(fd.get(), bytes) &&
                        ::fsync(fd.get()) == 0 && fd.close() &&
                        ::rename(temporaryPath.c_str(), path.c_str()) == 0;
  if (!replaced) {
    const int error = errno;
    ::unlink(temporaryPath.c_str());
    errno = error;
  }
  return replaced ? Replacement::Done : Replacement::Failed;
}

}  // namespace platform
