// Writing a whole file so that readers never see it torn or empty: the bytes go to an unnamed
// temporary file in the same folder that is flushed, named and then renamed over the old one.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Writes all of bytes at offset, going on after interruptions.
bool WriteAllAt(int fd, std::string_view bytes, off_t offset);

// What the new file takes over from the one it replaces.
struct FileLook {
  mode_t mode;
  // The owner and group to keep; nothing for a new file, which gets the process's.
  std::optional<uid_t> owner;
  std::optional<gid_t> group;
};

enum class Replacement {
  Done,
  // The folder would not take the temporary file; nothing was written.
  TemporaryRefused,
  // The process may not give the new file the old one's owner or group; nothing was written.
  OwnerNotKept,
  // Writing, flushing or renaming failed; the old file is as it was and the temporary is gone.
  Failed,
};

// Puts bytes in place of the file at path, looking as look says. On failure errno says why.
//
// The temporary file has no name until it is whole and flushed; it is then named
// ".<name>.new" for the moment before the rename. A store killed in that moment leaves the
// name behind, and the next store removes it; a store that is still running holds a lock on
// its temporary file, so one store never removes another's. The folder is flushed after the
// rename, so that the new file is what a crash leaves.
Replacement ReplaceFile(const std::string& path, std::string_view bytes, const FileLook& look);

}  // namespace platform
