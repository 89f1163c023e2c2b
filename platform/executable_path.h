// Where the running program lives. Native types stay in the implementations.
#pragma once

#include <string>

namespace platform {

class ExecutablePath {
 public:
  virtual ~ExecutablePath() = default;
  // The full path of the running executable, as the system spells it.
  virtual std::string fullPath() const = 0;
  // The characters that end a folder in a full path ("\\:" on Windows, "/" on Linux).
  virtual const char* folderSeparators() const = 0;
};

}  // namespace platform
