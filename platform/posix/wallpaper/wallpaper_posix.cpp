#include "platform/posix/wallpaper/wallpaper_posix.h"

#include <filesystem>
#include <system_error>

#include "platform/posix/child_process.h"
#include "platform/posix/wallpaper/file_identity.h"
#include "platform/posix/wallpaper/image_file.h"
#include "platform/posix/wallpaper/name_case.h"
#include "platform/posix/wallpaper/root_window_wallpaper.h"
#include "platform/posix/wallpaper/swaybg_background.h"
#include "platform/posix/wallpaper/tool_commands.h"
#include "platform/posix/wallpaper/wallpaper_method.h"
#include "platform/posix/wallpaper/xfce_monitors.h"

namespace platform {

using namespace wallpaper;

namespace {

using Clock = std::chrono::steady_clock;

// Runs the command in the time left before deadline; none left, it does not start.
bool RunBefore(const Command& command, Clock::time_point deadline, std::string* output = nullptr) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 && RunWithTimeLimit(command, left, output);
}

}  // namespace

PosixWallpaper::PosixWallpaper(std::chrono::milliseconds toolTimeLimit)
    : toolTimeLimit_(toolTimeLimit) {}

PosixWallpaper::~PosixWallpaper() = default;

bool PosixWallpaper::isWholePicture(const std::string& absolutePath) {
  const std::optional<FileIdentity> before = IdentityOf(absolutePath);
  if (!before) {
    return false;
  }
  if (before == lastWhole_) {
    return true;
  }
  if (!IsWholePictureFile(absolutePath)) {
    return false;
  }
  // Kept only when the file did not change while it was checked.
  const std::optional<FileIdentity> after = IdentityOf(absolutePath);
  lastWhole_ = after == before ? after : std::nullopt;
  return true;
}

void PosixWallpaper::apply(const std::string& path) {
  const Method method = ChooseMethod(SessionFromEnvironment());
  if (method == Method::Unavailable) {
    return;
  }
  // The tools want absolute paths (URIs need them), and a path that starts with "/" can never
  // be taken for an option.
  std::error_code error;
  const std::string absolutePath =
      WithNamesAsStored(std::filesystem::absolute(path, error).string());
  if (error || absolutePath.empty() || !isWholePicture(absolutePath)) {
    return;
  }
  if (method == Method::RootWindow) {
    if (!rootWindow_) {
      rootWindow_ = std::make_unique<RootWindowWallpaper>();
    }
    rootWindow_->show(absolutePath);
    return;
  }
  if (method == Method::Swaybg) {
    if (!swaybg_) {
      swaybg_ = std::make_unique<SwaybgBackground>();
    }
    swaybg_->show(absolutePath);
    return;
  }
  // One limit for the whole change: a settings store that hangs holds the program up once, not
  // once for each command.
  const Clock::time_point deadline = Clock::now() + toolTimeLimit_;
  if (method == Method::Xfce) {
    std::string listing;
    if (!RunBefore(XfceListCommand(), deadline, &listing)) {
      return;  // no settings store answered: nothing would take the picture
    }
    std::vector<Command> commands = XfceSetCommands(listing, absolutePath);
    if (commands.empty()) {
      commands = XfceCreateCommands(XfceMonitorNames(), absolutePath);
    }
    for (const Command& command : commands) {
      RunBefore(command, deadline);
    }
    return;
  }
  for (const Command& command : ToolCommands(method, absolutePath)) {
    RunBefore(command, deadline);
  }
}

}  // namespace platform
