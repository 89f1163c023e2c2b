#pragma once

#include "platform/process_launcher.h"

namespace platform {

// Starts the program detached: no shell, a session of its own, output to /dev/null.
class PosixProcessLauncher : public ProcessLauncher {
 public:
  void startHidden(const std::string& programPath) override;
};

}  // namespace platform
