#include "platform/posix/profile_file_posix.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string_view>

#include "platform/posix/file_descriptor.h"
#include "platform/posix/file_replacement.h"
#include "platform/posix/path_split.h"
#include "platform/posix/system_calls.h"
#include "platform/profile_format.h"

namespace platform {
namespace {

// Follows a chain of symbolic links this long at most, as the kernel does.
constexpr int kMaxLinkHops = 40;

// The file that path names once symbolic links are followed; the last target need not exist yet.
std::optional<std::string> LinkTarget(std::string path) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
      return path;
    }
    std::string target(static_cast<std::size_t>(status.st_size) + 1, '\0');
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length < 0 || static_cast<std::size_t>(length) >= target.size()) {
      return std::nullopt;
    }
    target.resize(static_cast<std::size_t>(length));
    path = target.front() == '/' ? target : SplitPath(path).folder + target;
  }
  return std::nullopt;
}

// The file's bytes: empty when it does not exist, nothing when it is no regular file or cannot be
// read. O_NONBLOCK keeps a FIFO put in the file's place from blocking the open.
std::optional<std::string> ReadContents(const std::string& path) {
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!fd.valid()) {
    return errno == ENOENT ? std::optional<std::string>(std::string()) : std::nullopt;
  }
  struct stat status {};
  std::string bytes;
  if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode) || !ReadToEnd(fd.get(), bytes)) {
    return std::nullopt;
  }
  return bytes;
}

// The mode a newly created file gets. The umask can only be read by setting it; the settings are
// stored from the one user-interface thread.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The stretch of oldBytes that a rewrite in place changes: from the first byte that differs to
// the end, or, between equal lengths, to the last byte that differs.
struct Stretch {
  std::size_t start;
  std::size_t end;
};

Stretch ChangedStretch(std::string_view oldBytes, std::string_view bytes) {
  std::size_t start = 0;
  while (start < oldBytes.size() && start < bytes.size() && oldBytes[start] == bytes[start]) {
    ++start;
  }
  std::size_t end = bytes.size();
  if (oldBytes.size() == bytes.size()) {
    while (end > start && oldBytes[end - 1] == bytes[end - 1]) {
      --end;
    }
  }
  return {start, end};
}

// For a folder that refuses new files, or a file whose owner, group or other hard links a new
// file could not keep: overwrite the file itself. Only the changed stretch is written, in one
// call, so that the moment in which the file is torn is as short as can be (a change of the
// same length, the common case of an interval, is often a single byte). Should the store fail
// half way, the old bytes are put back as well as can be.
bool RewriteInPlace(int fd, std::string_view oldBytes, std::string_view bytes) {
  const Stretch changed = ChangedStretch(oldBytes, bytes);
  const auto put = [&](std::string_view b, std::size_t end) {
    return WriteAllAt(fd, b.substr(changed.start, end - changed.start),
                      static_cast<off_t>(changed.start)) &&
           ::ftruncate(fd, static_cast<off_t>(b.size())) == 0;
  };
  if (put(bytes, changed.end) && ::fsync(fd) == 0) {
    return true;
  }
  const std::size_t oldEnd = oldBytes.size() == bytes.size() ? changed.end : oldBytes.size();
  if (put(oldBytes, oldEnd)) {
    ::fsync(fd);
  }
  return false;
}

bool FolderRefusesNewFile(int error) {
  return error == EACCES || error == EPERM || error == EROFS;
}

}  // namespace

std::string PosixProfileFile::read(const std::string& path, const std::string& section,
                                   const std::string& key) {
  const auto contents = ReadContents(path);
  return contents ? FindProfileValue(*contents, section, key) : std::string();
}

bool PosixProfileFile::write(const std::string& path, const std::string& section,
                             const std::string& key, const std::string& value) {
  const auto target = LinkTarget(path);
  if (!target) {
    return false;
  }
  // Opening for reading and writing is the test of the user's right to change the file: one he
  // may not write is never replaced through its writable folder.
  FileDescriptor fd(::open(target->c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK));
  if (!fd.valid()) {
    return errno == ENOENT &&
           ReplaceFile(*target, SetProfileValue("", section, key, value),
                       {NewFileMode(), std::nullopt, std::nullopt}) == Replacement::Done;
  }
  struct stat status {};
  std::string old;
  if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode) || !ReadToEnd(fd.get(), old)) {
    return false;
  }
  const std::string bytes = SetProfileValue(old, section, key, value);
  // A rename would leave the file's other names with the old settings.
  if (status.st_nlink > 1) {
    return RewriteInPlace(fd.get(), old, bytes);
  }
  switch (ReplaceFile(*target, bytes, {status.st_mode & 07777, status.st_uid, status.st_gid})) {
    case Replacement::Done:
      return true;
    case Replacement::TemporaryRefused:
      return FolderRefusesNewFile(errno) && RewriteInPlace(fd.get(), old, bytes);
    case Replacement::OwnerNotKept:
      return RewriteInPlace(fd.get(), old, bytes);
    case Replacement::Failed:
      break;
  }
  return false;
}

}  // namespace platform
