// Initialization files: "[Section]" lines and "key=value" entries, CR LF line ends.
#pragma once

#include <string>

namespace platform {

class ProfileFile {
 public:
  virtual ~ProfileFile() = default;
  // The whole value of key in section (both found without regard to case), blanks around it
  // and one matching pair of enclosing quotes removed; empty when the file, the section or the
  // key is missing. Never fails and never creates the file.
  virtual std::string read(const std::string& path, const std::string& section,
                           const std::string& key) = 0;
  // Sets key in section to value, creating the file, the section or the key as needed and
  // keeping every other line. Returns false when the file could not be written; the old file
  // is then left as it was.
  virtual bool write(const std::string& path, const std::string& section, const std::string& key,
                     const std::string& value) = 0;
};

}  // namespace platform
