#include "platform/posix/file_finder_posix.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include "platform/posix/directory_handle.h"
#include "platform/posix/path_split.h"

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
  const std::uint32_t kind = KindOf(folder, entry);
  return entry.d_name[0] == '.' ? kind | attribute::kHidden : kind;
}

}  // namespace

void PosixFileFinder::find(const std::string& pattern,
                           const std::function<void(const FoundEntry&)>& visit) {
  const PathParts parts = SplitPath(pattern);
  DirectoryHandle dir(parts.folder);
  while (const dirent* entry = dir.next()) {
    if (fnmatch(parts.name.c_str(), entry->d_name, FNM_CASEFOLD) == 0) {
      visit({entry->d_name, AttributesOf(dir.fd(), *entry)});
    }
  }
}

}  // namespace platform
