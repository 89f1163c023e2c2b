// The wallpaper on Linux: handed to the running desktop's own tool, or painted on the X11 root
// window when no known desktop runs. Native types stay in the implementation files.
#pragma once

#include <chrono>
#include <string>

#include "platform/wallpaper.h"

namespace platform {

class PosixWallpaper : public Wallpaper {
 public:
  // toolTimeLimit: how long one run of a desktop tool may take before it is killed.
  explicit PosixWallpaper(std::chrono::milliseconds toolTimeLimit = std::chrono::seconds(5));

  // Only a regular file is passed on; for the root window it must also decode. A relative path
  // is taken from the current folder.
  void apply(const std::string& path) override;

 private:
  std::chrono::milliseconds toolTimeLimit_;
};

}  // namespace platform
