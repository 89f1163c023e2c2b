// The Linux desktop program: the Qt front end with the POSIX services, the desktop wallpaper
// and the XDG autostart folder standing in for the registry's Run key.
#include <malloc.h>

#include <QApplication>
#include <iostream>
#include <optional>
#include <string>
#include <utility>

#include "app/command_line.h"
#include "app/form1.h"
#include "app/graphical_session_linux.h"
#include "app/session_bus_linux.h"
#include "platform/posix/executable_path_posix.h"
#include "platform/posix/file_finder_posix.h"
#include "platform/posix/process_launcher_posix.h"
#include "platform/posix/profile_file_posix.h"
#include "platform/posix/registry_posix.h"
#include "platform/posix/wallpaper/wallpaper_posix.h"
#include "platform/posix/wallpaper_worker.h"
#include "platform/posix/web_browser_posix.h"
#include "ui/qt/qt_backend.h"
#include "ui/qt/qt_font_warm_up.h"
#include "ui/qt/qt_tray_theme.h"

int main(int argc, char** argv) {
  if (const std::optional<int> status = app::AnswerCommandLine(argc, argv, std::cout, std::cerr)) {
    return *status;
  }
  // Qt sees the program name only, so no option of Qt's own can change the program.
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  // Large blocks go back to the system as soon as they are freed. Otherwise the first one freed
  // raises the bar for what the allocator maps on its own, and the start-up's large temporary
  // lists would stay with the allocator for as long as the program sits in the tray.
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
  // Before any other thread starts: it sets the environment.
  const std::string sessionBus = app::RefuseBusAutolaunch();
  platform::PosixExecutablePath executable;
  platform::PosixFileFinder finder;
  // The folder is listed while Qt starts: a large one takes as long as Qt does.
  finder.prefetch(app::BitmapPattern(app::ProgramFolderOf(executable)));
  const std::string tried = app::RequireGraphicalSession();
  std::optional<app::QtStartGuard> startGuard(std::in_place, tried);
  std::optional<ui::qt::TrayCapableTheme> trayTheme(std::in_place, sessionBus);
  // The font configuration loads beside Qt's start, reading the environment as Qt will see it:
  // so it starts after the theme has hidden the desktop's variables and ends before they return.
  std::optional<ui::qt::FontConfigurationWarmUp> fontWarmUp(std::in_place);
  QApplication qtApplication(qtArgc, qtArgv);
  fontWarmUp.reset();
  trayTheme.reset();
  startGuard.reset();

  platform::PosixProfileFile profile;
  // Made and ended on this thread; the worker, ended first, only runs its changes.
  platform::PosixWallpaper desktopWallpaper;
  platform::WallpaperWorker wallpaper(desktopWallpaper);
  platform::PosixRegistry registry;
  platform::PosixProcessLauncher launcher;
  platform::PosixWebBrowser browser;
  platform::Services services{executable, finder, profile, wallpaper, registry, launcher, browser};

  ui::qt::QtBackend backend;
  return app::RunProgram(backend, services, ui::ShowCommand::Normal);
}
