#include "platform/posix/file_finder_posix.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace platform {

namespace {

std::uint32_t KindOf(int folder, const dirent& entry) {
  // The entry's own type saves a stat for the common kinds; links are followed.
  if (entry.d_type == DT_REG) {
    return attribute::kArchive;
  }
  if (entry.d_type == DT_DIR) {
    return attribute::kDirectory;
  }
  if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) {
    return attribute::kDevice;
  }
  struct stat info {};
  if (fstatat(folder, entry.d_name, &info, 0) != 0) {
    // A dangling link or an entry gone meanwhile: not a folder, not a plain file.
    return attribute::kDevice;
  }
  if (S_ISDIR(info.st_mode)) {
    return attribute::kDirectory;
  }
  return S_ISREG(info.st_mode) ? attribute::kArchive : attribute::kDevice;
}

std::uint32_t AttributesOf(int folder, const dirent& entry) {
  const char* name = entry.d_name;
  std::uint32_t attributes = KindOf(folder, entry);
  if (name[0] == '.') {
    attributes |= attribute::kHidden;
  }
  if (faccessat(folder, name, W_OK, AT_EACCESS) != 0) {
    attributes |= attribute::kReadOnly;
  }
  return attributes;
}

}  // namespace

void PosixFileFinder::find(const std::string& pattern,
                           const std::function<void(const FoundEntry&)>& visit) {
  auto slash = pattern.rfind('/');
  std::string folder = slash == std::string::npos ? "." : pattern.substr(0, slash + 1);
  std::string namePattern = slash == std::string::npos ? pattern : pattern.substr(slash + 1);

  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
  if (!dir) {
    return;
  }
  while (dirent* entry = readdir(dir.get())) {
    const char* name = entry->d_name;
    if (std::string_view(name) == "." || std::string_view(name) == "..") {
      continue;
    }
    if (fnmatch(namePattern.c_str(), name, FNM_CASEFOLD) != 0) {
      continue;
    }
    visit({name, AttributesOf(dirfd(dir.get()), *entry)});
  }
}

}  // namespace platform
