/*
 * Rebuilds a path one component at a time, keeping each name that exists and otherwise taking a
 * folder entry that matches it ignoring ASCII case. Later components are therefore looked up
 * inside the folders already corrected.
 */
#include "platform/posix/wallpaper/name_case.h"

#include <sys/stat.h>

#include <optional>

#include "platform/posix/directory_handle.h"
#include "text/ascii_case.h"

namespace platform::wallpaper {

namespace {

bool Exists(const std::string& path) {
  struct stat info {};
  // lstat, so a dangling symbolic link still counts as existing.
  return lstat(path.c_str(), &info) == 0;
}

std::optional<std::string> EntryIgnoringCase(const std::string& folder, const std::string& name) {
  DirectoryHandle dir(folder);
  std::optional<std::string> found;
  while (const dirent* entry = dir.next()) {
    // Keeping the smallest match in byte order makes the choice independent of directory order.
    if (text::EqualIgnoringAsciiCase(name, entry->d_name) && (!found || *found > entry->d_name)) {
      found = entry->d_name;
    }
  }
  return found;
}

}  // namespace

std::string WithNamesAsStored(const std::string& path) {
  if (path.empty() || Exists(path)) {
    return path;
  }
  std::string resolved;
  std::size_t start = 0;
  if (path[0] == '/') {
    resolved = "/";
    start = 1;
  }
  // The <= lets the last component after the final slash be handled; empty names from repeated
  // slashes are skipped, collapsing them.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) {
      end = path.size();
    }
    const std::string name = path.substr(start, end - start);
    if (!name.empty()) {
      if (!Exists(resolved + name)) {
        auto stored = EntryIgnoringCase(resolved, name);
        if (!stored) {
          return path;
        }
        resolved += *stored;
      } else {
        resolved += name;
      }
      if (end < path.size()) {
        resolved += '/';
      }
    }
    start = end + 1;
  }
  return resolved;
}

}  // namespace platform::wallpaper
