// Starting other programs.
#pragma once

#include <string>

namespace platform {

class ProcessLauncher {
 public:
  virtual ~ProcessLauncher() = default;
  // Asks the system to start the program at programPath, with no arguments and no window shown
  // where the system honours that; the program is not tracked and the outcome not reported.
  virtual void startHidden(const std::string& programPath) = 0;
};

// Where the separate About program is installed on this platform.
extern const char* const kAboutProgramPath;

}  // namespace platform
