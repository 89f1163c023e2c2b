#include "platform/posix/wallpaper/name_case.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>
#include <optional>

#include "platform/ascii_case.h"

namespace platform::wallpaper {

namespace {

bool exists(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

std::optional<std::string> entryIgnoringCase(const std::string& folder, const std::string& name) {
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.empty() ? "." : folder.c_str()), closedir);
  if (!dir) {
    return std::nullopt;
  }
  std::optional<std::string> found;
  while (dirent* entry = readdir(dir.get())) {
    if (EqualIgnoringAsciiCase(name, entry->d_name) && (!found || *found > entry->d_name)) {
      found = entry->d_name;
    }
  }
  return found;
}

}  // namespace

std::string withNamesAsStored(const std::string& path) {
  if (path.empty() || exists(path)) {
    return path;
  }
  std::string resolved;
  std::size_t start = 0;
  if (path[0] == '/') {
    resolved = "/";
    start = 1;
  }
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) {
      end = path.size();
    }
    const std::string name = path.substr(start, end - start);
    if (!name.empty()) {
      if (!exists(resolved + name)) {
        auto stored = entryIgnoringCase(resolved, name);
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
