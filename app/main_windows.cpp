// The Windows program: the Win32 front end and the Windows services.
#include <windows.h>

#include "app/form1.h"
#include "platform/win32/executable_path_win32.h"
#include "platform/win32/file_finder_win32.h"
#include "platform/win32/process_launcher_win32.h"
#include "platform/win32/profile_file_win32.h"
#include "platform/win32/registry_win32.h"
#include "platform/win32/wallpaper_win32.h"
#include "platform/win32/web_browser_win32.h"
#include "ui/win32/win32_backend.h"

namespace {

// The show command the starting program asked for, as the application takes it.
ui::ShowCommand StartShowCommand() {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  GetStartupInfoA(&startup);
  if ((startup.dwFlags & STARTF_USESHOWWINDOW) == 0) {
    return ui::ShowCommand::Normal;
  }
  switch (startup.wShowWindow) {
    case SW_SHOWMINNOACTIVE:
      return ui::ShowCommand::MinimizedNoActivate;
    default:
      // The window cannot be maximised, so a maximised start shows it as a normal one.
      return ui::ShowCommand::Normal;
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  platform::Win32ExecutablePath executable;
  platform::Win32FileFinder finder;
  platform::Win32ProfileFile profile;
  platform::Win32Wallpaper wallpaper;
  platform::Win32Registry registry;
  platform::Win32ProcessLauncher launcher;
  platform::Win32WebBrowser browser;
  platform::Services services{executable, finder, profile, wallpaper, registry, launcher, browser};
  ui::win32::Win32Backend backend;
  return app::RunProgram(backend, services, StartShowCommand());
}
