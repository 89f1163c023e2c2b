/*
 * Holds one directory stream for the holder's life; a failed open reads as empty, and next() skips
 * the dot entries.
 */
#include "platform/posix/directory_handle.h"

#include <string_view>

namespace platform {

DirectoryHandle::DirectoryHandle(const std::string& path)
    : dir_(::opendir(path.empty() ? "." : path.c_str())) {}

DirectoryHandle::~DirectoryHandle() {
  if (dir_ != nullptr) {
    ::closedir(dir_);
  }
}

const dirent* DirectoryHandle::next() {
  if (dir_ == nullptr) {
    return nullptr;
  }
  // A read error ends the listing just as the end does.
  while (const dirent* entry = ::readdir(dir_)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") {
      return entry;
    }
  }
  return nullptr;
}

}  // namespace platform
