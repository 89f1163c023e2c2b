// Every outside service the program uses; the program entry chooses the implementations.
// Every text crossing these interfaces is UTF-8; each implementation converts at its own calls.
#pragma once

#include "platform/executable_path.h"
#include "platform/file_finder.h"
#include "platform/process_launcher.h"
#include "platform/profile_file.h"
#include "platform/registry.h"
#include "platform/wallpaper.h"
#include "platform/web_browser.h"

namespace platform {

struct Services {
  ExecutablePath& executable;
  FileFinder& finder;
  ProfileFile& profile;
  Wallpaper& wallpaper;
  Registry& registry;
  ProcessLauncher& launcher;
  WebBrowser& browser;
};

}  // namespace platform
