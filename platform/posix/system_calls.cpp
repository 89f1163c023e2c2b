/*
 * Wraps the few system calls shared by the POSIX services so that an interruption by a signal
 * (EINTR) repeats the call instead of failing. The read helpers append to or fill the caller's
 * buffer and report the end of the file and errors the way read and pread do.
 */
#include "platform/posix/system_calls.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace platform {

std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

pid_t WaitForChild(pid_t child, int* status, int options) {
  pid_t done = 0;
  while ((done = ::waitpid(child, status, options)) < 0 && errno == EINTR) {
  }
  return done;
}

ssize_t ReadSome(int fd, std::string& bytes, std::size_t limit) {
  const std::size_t before = bytes.size();
  // The buffer grows by limit before the read and shrinks to what arrived, so on an error or at
  // the end it is as it was.
  bytes.resize(before + limit);
  ssize_t got = 0;
  while ((got = ::read(fd, bytes.data() + before, limit)) < 0 && errno == EINTR) {
  }
  bytes.resize(before + (got > 0 ? static_cast<std::size_t>(got) : 0));
  return got;
}

bool ReadToEnd(int fd, std::string& bytes) {
  ssize_t got = 0;
  while ((got = ReadSome(fd, bytes)) > 0) {
  }
  // True only when the loop stopped at the end of the file, never after a -1.
  return got == 0;
}

ssize_t ReadSomeAt(int fd, void* into, std::size_t count, std::uint64_t offset) {
  ssize_t got = 0;
  while ((got = ::pread(fd, into, count, static_cast<off_t>(offset))) < 0 && errno == EINTR) {
  }
  return got;
}

bool ReadAllAt(int fd, unsigned char* into, std::size_t count, std::uint64_t offset) {
  while (count > 0) {
    const ssize_t got = ReadSomeAt(fd, into, count, offset);
    // An end of file before count bytes is a failure; whatever was already read stays in into.
    if (got <= 0) {
      return false;
    }
    into += got;
    count -= static_cast<std::size_t>(got);
    offset += static_cast<std::uint64_t>(got);
  }
  return true;
}

}  // namespace platform
