// Initialization files on Linux: the format of profile_format.h, stored without ever leaving a torn
// or empty file.
#pragma once

#include "platform/profile_file.h"

namespace platform {

class PosixProfileFile : public ProfileFile {
 public:
  std::string read(const std::string& path, const std::string& section,
                   const std::string& key) override;
  // Writes a sibling temporary file and renames it over the old one, keeping the old file's mode;
  // a symbolic link is followed to its target. Rewrites in place only when the folder refuses a
  // new file.
  bool write(const std::string& path, const std::string& section, const std::string& key,
             const std::string& value) override;
};

}  // namespace platform
