// The wallpaper on Linux: handed to the running desktop's own tool, drawn by a swaybg of our own
// on a Wayland compositor with no desktop we know, or painted on the X11 root window when no
// known desktop runs. Native types stay in the implementation files.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "platform/posix/wallpaper/file_identity.h"
#include "platform/wallpaper.h"

namespace platform {

namespace wallpaper {
class RootWindowWallpaper;
class SwaybgBackground;
}  // namespace wallpaper

class PosixWallpaper : public Wallpaper {
 public:
  // toolTimeLimit: how long the desktop tools of one change may take in all; a run still going
  // then is killed, and the change's later runs do not start.
  explicit PosixWallpaper(std::chrono::milliseconds toolTimeLimit = std::chrono::seconds(5));
  PosixWallpaper(const PosixWallpaper&) = delete;
  PosixWallpaper& operator=(const PosixWallpaper&) = delete;
  // Ends the swaybg this object started, if any, and lets go of the memory shared with the X
  // server.
  ~PosixWallpaper() override;

  // Only a regular file that holds a whole picture within the budget of picture_budget.h is
  // passed on; for the root window it must also decode. A relative path is taken from the
  // current folder. The file shown last, unchanged since, is not decoded or sent again: each
  // method skips what it can (the root window and swaybg all of it; a desktop's tool runs
  // again, as the desktop's setting may have changed since).
  void apply(const std::string& path) override;

 private:
  // IsWholePictureFile, remembered for the last whole file while it is unchanged.
  bool isWholePicture(const std::string& absolutePath);

  std::chrono::milliseconds toolTimeLimit_;
  std::optional<wallpaper::FileIdentity> lastWhole_;
  // Each made at the first change that needs it and kept for the run: the root window keeps
  // memory shared with the X server, swaybg draws the current picture.
  std::unique_ptr<wallpaper::RootWindowWallpaper> rootWindow_;
  std::unique_ptr<wallpaper::SwaybgBackground> swaybg_;
};

}  // namespace platform
