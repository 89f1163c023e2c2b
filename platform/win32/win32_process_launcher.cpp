#include "platform/win32/win32_process_launcher.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace platform {

const char* const kAboutProgramPath =
    "C:\\Arquivos de programas\\Orskel\\Velmora\\V1\\Sobre\\Sobre.exe";

void Win32ProcessLauncher::startHidden(const std::string& programPath) {
  // Quoted so that a path with blanks reaches the system as one program path and nothing more.
  const std::string commandLine = "\"" + programPath + "\"";
  WinExec(commandLine.c_str(), SW_HIDE);
}

}  // namespace platform
