// Reading a folder's entries through an open directory stream that is closed when its holder goes.
#pragma once

#include <dirent.h>

#include <string>

namespace platform {

class DirectoryHandle {
 public:
  // Opens the folder at path; an empty path is the current folder. A folder that is missing or
  // may not be read has no entries.
  explicit DirectoryHandle(const std::string& path);
  DirectoryHandle(const DirectoryHandle&) = delete;
  DirectoryHandle& operator=(const DirectoryHandle&) = delete;
  ~DirectoryHandle();

  // The next entry other than "." and "..", in the order the system delivers them; nullptr at the
  // end. The entry stays valid until the next call.
  const dirent* next();
  // The folder's own descriptor, for the *at calls that take names relative to it; valid once
  // next() has given an entry.
  int fd() const { return ::dirfd(dir_); }

 private:
  DIR* dir_;
};

}  // namespace platform
