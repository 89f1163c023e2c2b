/*
 * Closes the held descriptor at most once.
 */
#include "platform/posix/file_descriptor.h"

#include <unistd.h>

namespace platform {

FileDescriptor::~FileDescriptor() {
  close();
}

bool FileDescriptor::close() {
  const int fd = fd_;
  // Cleared first, so the destructor's later close does nothing.
  fd_ = -1;
  return fd < 0 || ::close(fd) == 0;
}

}  // namespace platform
