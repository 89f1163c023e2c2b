/*
 * Sets the desktop wallpaper by the method chosen for the current session: a root-window setter,
 * an Xfce exchange that lists properties before building its set commands, or a list of tool
 * commands. Every tool runs under the same time limit.
 */
#include "platform/posix/wallpaper/desktop_wallpaper.h"

#include <filesystem>
#include <system_error>

#include "platform/posix/wallpaper/image_file.h"
#include "platform/posix/wallpaper/name_case.h"
#include "platform/posix/wallpaper/root_window_wallpaper.h"
#include "platform/posix/wallpaper/tool_commands.h"
#include "platform/posix/wallpaper/tool_runner.h"
#include "platform/posix/wallpaper/wallpaper_method.h"

namespace platform {

using namespace wallpaper;

DesktopWallpaper::DesktopWallpaper(std::chrono::milliseconds toolTimeLimit)
    : toolTimeLimit_(toolTimeLimit) {}

void DesktopWallpaper::apply(const std::string& path) {
  const Method method = chooseMethod(sessionFromEnvironment());
  if (method == Method::kNone) {
    return;
  }
  // The tools want absolute paths (URIs need them), and a path that starts with "/" can never
  // be taken for an option.
  std::error_code error;
  const std::string absolutePath =
      withNamesAsStored(std::filesystem::absolute(path, error).string());
  // An error from absolute(), an empty result or anything other than a regular file ends here,
  // with nothing set.
  if (error || absolutePath.empty() || !isRegularFile(absolutePath)) {
    return;
  }
  if (method == Method::kRootWindow) {
    setRootWindowWallpaper(absolutePath);
    return;
  }
  if (method == Method::kXfce) {
    std::string listing;
    if (!runTool(xfceListCommand(), toolTimeLimit_, &listing)) {
      // On failure the listing is cleared, so xfceSetCommands sees an empty listing rather than
      // whatever it held.
      listing.clear();
    }
    for (const Command& command : xfceSetCommands(listing, absolutePath)) {
      runTool(command, toolTimeLimit_);
    }
    return;
  }
  // Each command's result is ignored, and every command runs in turn whether or not the one before
  // succeeded.
  for (const Command& command : toolCommands(method, absolutePath)) {
    runTool(command, toolTimeLimit_);
  }
}

}  // namespace platform
