#pragma once

#include "platform/executable_path.h"

namespace platform {

// The running executable as /proc/self/exe names it.
class PosixExecutablePath : public ExecutablePath {
 public:
  std::string fullPath() const override;
  const char* folderSeparators() const override { return "/"; }
};

}  // namespace platform
