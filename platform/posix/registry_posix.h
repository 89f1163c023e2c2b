#pragma once

#include <string>

#include "platform/registry.h"

namespace platform {

// The machine-wide start-up list on Linux: values of the Run key become desktop entries named
// "<value name>.desktop" in the autostart folder of the first folder of XDG_CONFIG_DIRS (default
// /etc/xdg), the XDG Autostart convention. Writing there needs the administrator's right, as
// the Run key under the local machine does.
class PosixRegistry : public Registry {
 public:
  // Takes a Run value's data, a quoted program path, to the entry that runs that program.
  void setString(RootKey root, const std::string& keyPath, const std::string& valueName,
                 const std::string& data) override;
  void deleteValue(RootKey root, const std::string& keyPath, const std::string& valueName) override;

  // The autostart folder in use now, with its trailing "/".
  static std::string AutostartFolder();
};

}  // namespace platform
