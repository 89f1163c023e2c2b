#include "platform/posix/file_replacement.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/file_descriptor.h"
#include "platform/posix/path_split.h"

namespace platform {
namespace {

// How often a store tries again after removing a name that a killed store left.
constexpr int kNamingAttempts = 3;

// The folder, for the *at calls and for flushing it; a folder that may be searched but not read
// still serves the *at calls and is then not flushed.
int OpenFolder(const std::string& folder) {
  const char* name = folder.empty() ? "." : folder.c_str();
  const int fd = ::open(name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return fd >= 0 || errno != EACCES ? fd : ::open(name, O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// Removes the temporary file named name in dir if no running store holds it: a store locks its
// temporary file from the moment it exists, and a killed store's lock goes with it. True when the
// name is free to try again.
bool RemoveAbandoned(int dir, const char* name) {
  FileDescriptor fd(::openat(dir, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!fd.valid()) {
    return errno == ENOENT;
  }
  struct stat held {};
  struct stat named {};
  // Waits while a running store holds it; that store renames it away before it lets go.
  if (::flock(fd.get(), LOCK_EX) != 0 || ::fstat(fd.get(), &held) != 0 || !S_ISREG(held.st_mode)) {
    return false;
  }
  if (::fstatat(dir, name, &named, AT_SYMLINK_NOFOLLOW) != 0) {
    return errno == ENOENT;
  }
  if (named.st_dev != held.st_dev || named.st_ino != held.st_ino) {
    return true;
  }
  return ::unlinkat(dir, name, 0) == 0 || errno == ENOENT;
}

// A new temporary file in dir, unnamed where the file system allows it (named is then false);
// elsewhere created under name.
int OpenTemporary(int dir, const char* name, bool& named) {
  int fd = ::openat(dir, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  named = fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL);
  for (int attempt = 0; named && attempt < kNamingAttempts; ++attempt) {
    fd = ::openat(dir, name, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST || !RemoveAbandoned(dir, name)) {
      break;
    }
  }
  return fd;
}

// Gives the unnamed file fd the name name in dir, through its /proc link (which needs no
// privilege) or, without /proc, through the descriptor itself.
bool NameTemporary(int fd, int dir, const char* name) {
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < kNamingAttempts; ++attempt) {
    if (::linkat(AT_FDCWD, link.c_str(), dir, name, AT_SYMLINK_FOLLOW) == 0 ||
        (errno == ENOENT && ::linkat(fd, "", dir, name, AT_EMPTY_PATH) == 0)) {
      return true;
    }
    if (errno != EEXIST || !RemoveAbandoned(dir, name)) {
      return false;
    }
  }
  errno = EEXIST;
  return false;
}

// Owner and group first: changing them clears the set-id bits that the mode then sets.
Replacement Fill(int fd, std::string_view bytes, const FileLook& look) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    return Replacement::Failed;
  }
  const uid_t owner = look.owner.value_or(status.st_uid);
  const gid_t group = look.group.value_or(status.st_gid);
  if ((owner != status.st_uid || group != status.st_gid) && ::fchown(fd, owner, group) != 0) {
    return errno == EPERM ? Replacement::OwnerNotKept : Replacement::Failed;
  }
  const bool filled = ::fchmod(fd, look.mode) == 0 && WriteAllAt(fd, bytes, 0) && ::fsync(fd) == 0;
  return filled ? Replacement::Done : Replacement::Failed;
}

}  // namespace

bool WriteAllAt(int fd, std::string_view bytes, off_t offset) {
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

Replacement ReplaceFile(const std::string& path, std::string_view bytes, const FileLook& look) {
  const PathParts parts = SplitPath(path);
  const std::string temporaryName = "." + parts.name + ".new";
  FileDescriptor dir(OpenFolder(parts.folder));
  bool named = false;
  FileDescriptor fd(dir.valid() ? OpenTemporary(dir.get(), temporaryName.c_str(), named) : -1);
  if (!fd.valid()) {
    return Replacement::TemporaryRefused;
  }
  Replacement result =
      ::flock(fd.get(), LOCK_EX) == 0 ? Fill(fd.get(), bytes, look) : Replacement::Failed;
  if (result == Replacement::Done && !named) {
    named = NameTemporary(fd.get(), dir.get(), temporaryName.c_str());
    result = named ? result : Replacement::Failed;
  }
  if (result == Replacement::Done &&
      ::renameat(dir.get(), temporaryName.c_str(), dir.get(), parts.name.c_str()) != 0) {
    result = Replacement::Failed;
  }
  if (result != Replacement::Done) {
    const int error = errno;
    if (named) {
      ::unlinkat(dir.get(), temporaryName.c_str(), 0);
    }
    errno = error;
    return result;
  }
  // The rename is in the folder: flushing the folder makes it survive a crash. It has happened
  // either way, so a folder that cannot be flushed does not undo the store.
  ::fsync(dir.get());
  return Replacement::Done;
}

}  // namespace platform
