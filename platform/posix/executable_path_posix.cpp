#include "platform/posix/executable_path_posix.h"

#include <unistd.h>

#include <vector>

namespace platform {

std::string PosixExecutablePath::fullPath() const {
  // readlink does not say whether it cut the path; grow until it fits.
  std::vector<char> buffer(256);
  for (;;) {
    ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) {
      return {};
    }
    if (static_cast<std::size_t>(length) < buffer.size()) {
      return std::string(buffer.data(), static_cast<std::size_t>(length));
    }
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace platform
