// The running program's path from the module it was loaded from.
#pragma once

#include "platform/executable_path.h"

namespace platform {

class Win32ExecutablePath : public ExecutablePath {
 public:
  std::string fullPath() const override;
  const char* folderSeparators() const override { return "\\:"; }
};

}  // namespace platform
