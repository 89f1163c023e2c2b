// Initialization files through the system's private-profile functions.
#pragma once

#include "platform/profile_file.h"

namespace platform {

class Win32ProfileFile : public ProfileFile {
 public:
  std::string read(const std::string& path, const std::string& section,
                   const std::string& key) override;
  bool write(const std::string& path, const std::string& section, const std::string& key,
             const std::string& value) override;
};

}  // namespace platform
