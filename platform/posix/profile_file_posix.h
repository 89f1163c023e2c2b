// Initialization files on Linux: the format of profile_format.h, stored without ever leaving a torn
// or empty file.
#pragma once

#include "platform/profile_file.h"

namespace platform {

class PosixProfileFile : public ProfileFile {
 public:
  std::string read(const std::string& path, const std::string& section,
                   const std::string& key) override;
  // Fails, leaving the file as it was, when the user may not read and write it. Otherwise
  // writes a temporary file and renames it over the old one, keeping the old file's mode, owner
  // and group; a symbolic link is followed to its target. Rewrites in place when the folder
  // refuses a new file, when the new file could not be given the old one's owner or group, and
  // when the file has other hard links, which a rename would leave with the old settings.
  bool write(const std::string& path, const std::string& section, const std::string& key,
             const std::string& value) override;
};

}  // namespace platform
