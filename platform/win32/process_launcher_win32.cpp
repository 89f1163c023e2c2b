#include "platform/win32/process_launcher_win32.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <optional>

#include "text/ansi_text.h"

namespace platform {

const char* const kAboutProgramPath =
    "C:\\Arquivos de programas\\Orskel\\Velmora\\V1\\Sobre\\Sobre.exe";

void Win32ProcessLauncher::startHidden(const std::string& programPath) {
  // A path the code page cannot spell names no program the call could start.
  const std::optional<std::string> ansiPath = text::ExactAnsi(programPath);
  if (!ansiPath) {
    return;
  }
  // Quoted so that a path with blanks reaches the system as one program path and nothing more.
  const std::string commandLine = "\"" + *ansiPath + "\"";
  WinExec(commandLine.c_str(), SW_HIDE);
}

}  // namespace platform
