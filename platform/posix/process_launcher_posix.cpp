/*
 * Starts a program for the launcher interface by handing StartDetached a one-element argument list
 * holding only its path.
 */
#include "platform/posix/process_launcher_posix.h"

#include "platform/posix/child_process.h"

namespace platform {

const char* const kAboutProgramPath = "/opt/Orskel/Velmora/V1/Sobre/Sobre";

void PosixProcessLauncher::startHidden(const std::string& programPath) {
  StartDetached({programPath});
}

}  // namespace platform
