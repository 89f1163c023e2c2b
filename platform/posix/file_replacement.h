// Writing a whole file so that readers never see it torn or empty: the bytes go to a sibling
// temporary file that is flushed and then renamed over the old one.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace platform {

// Writes all of bytes from the start of the file, going on after interruptions.
bool WriteAllFromStart(int fd, std::string_view bytes);

enum class Replacement {
  Done,
  // The folder would not take the temporary file; nothing was written.
  TemporaryRefused,
  // Writing, flushing or renaming failed; the old file is as it was and the temporary is gone.
  Failed,
};

// Puts bytes, with the given permission bits, in place of the file at path. On failure errno
// says why.
Replacement ReplaceFile(const std::string& path, std::string_view bytes, mode_t mode);

}  // namespace platform
