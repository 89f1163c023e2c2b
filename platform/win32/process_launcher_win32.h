// Starting programs through the system's simple program-start call.
#pragma once

#include "platform/process_launcher.h"

namespace platform {

class Win32ProcessLauncher : public ProcessLauncher {
 public:
  void startHidden(const std::string& programPath) override;
};

}  // namespace platform
