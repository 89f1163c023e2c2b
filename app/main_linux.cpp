// The Linux desktop program: the Qt front end with the POSIX services, the desktop wallpaper
// and the XDG autostart folder standing in for the registry's Run key.
#include <QApplication>

#include "app/form1.h"
#include "platform/posix/executable_path_posix.h"
#include "platform/posix/file_finder_posix.h"
#include "platform/posix/process_launcher_posix.h"
#include "platform/posix/profile_file_posix.h"
#include "platform/posix/registry_posix.h"
#include "platform/posix/wallpaper/wallpaper_posix.h"
#include "platform/posix/web_browser_posix.h"
#include "ui/qt/qt_backend.h"

int main(int, char** argv) {
  // The program reads no command line: Qt sees the program name only, so no option of Qt's
  // own can change it.
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  QApplication qtApplication(qtArgc, qtArgv);

  platform::PosixExecutablePath executable;
  platform::PosixFileFinder finder;
  platform::PosixProfileFile profile;
  platform::PosixWallpaper wallpaper;
  platform::PosixRegistry registry;
  platform::PosixProcessLauncher launcher;
  platform::PosixWebBrowser browser;
  platform::Services services{executable, finder, profile, wallpaper, registry, launcher, browser};

  ui::qt::QtBackend backend;
  return app::RunProgram(backend, services, ui::ShowCommand::Normal);
}
