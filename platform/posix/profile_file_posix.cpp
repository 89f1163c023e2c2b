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

struct Contents {
  std::string bytes;
  std::optional<mode_t> mode;  // nothing when the file does not exist
};

bool ReadAll(int fd, std::string& bytes) {
  char chunk[8192];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got == 0) {
      return true;
    }
    if (got < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
}

// The file's bytes and mode; nothing when it exists but is no regular file or cannot be read.
// O_NONBLOCK keeps a FIFO put in the file's place from blocking the open.
std::optional<Contents> ReadContents(const std::string& path) {
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!fd.valid()) {
    return errno == ENOENT ? std::optional<Contents>(Contents{}) : std::nullopt;
  }
  struct stat status {};
  Contents contents;
  if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
      !ReadAll(fd.get(), contents.bytes)) {
    return std::nullopt;
  }
  contents.mode = status.st_mode & 07777;
  return contents;
}

// The mode a newly created file gets. The umask can only be read by setting it; the settings are
// stored from the one user-interface thread.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// For a folder that refuses new files: overwrite the file itself. Should that fail half way, the
// old bytes are put back as well as can be.
bool RewriteInPlace(const std::string& path, std::string_view oldBytes, std::string_view bytes) {
  FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK));
  if (!fd.valid()) {
    return false;
  }
  const auto size = [](std::string_view b) { return static_cast<off_t>(b.size()); };
  if (WriteAllFromStart(fd.get(), bytes) && ::ftruncate(fd.get(), size(bytes)) == 0 &&
      ::fsync(fd.get()) == 0) {
    return fd.close();
  }
  if (WriteAllFromStart(fd.get(), oldBytes) && ::ftruncate(fd.get(), size(oldBytes)) == 0) {
    ::fsync(fd.get());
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
  return contents ? FindProfileValue(contents->bytes, section, key) : std::string();
}

bool PosixProfileFile::write(const std::string& path, const std::string& section,
                             const std::string& key, const std::string& value) {
  const auto target = LinkTarget(path);
  if (!target) {
    return false;
  }
  const auto old = ReadContents(*target);
  if (!old) {
    return false;
  }
  const std::string bytes = SetProfileValue(old->bytes, section, key, value);
  const mode_t mode = old->mode ? *old->mode : NewFileMode();
  switch (ReplaceFile(*target, bytes, mode)) {
    case Replacement::Done:
      return true;
    case Replacement::TemporaryRefused:
      return old->mode && FolderRefusesNewFile(errno) && RewriteInPlace(*target, old->bytes, bytes);
    case Replacement::Failed:
      break;
  }
  return false;
}

}  // namespace platform
