// The wallpaper on a Wayland compositor that draws none of its own (Hyprland, river, labwc,
// Wayfire): swaybg draws it, started and kept by this program. Each change starts a new swaybg
// and ends the ones before it only once the new one has run for a short while, so the screen is
// never bare; a new one that ends within that while (it could not draw the picture) leaves the
// picture before it in place. Every swaybg started here ends with this object, and with this
// program should it end abnormally.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "platform/posix/wallpaper/file_identity.h"

namespace platform::wallpaper {

class SwaybgBackground {
 public:
  // grace: how long a new swaybg must run before the ones it replaces are ended. endLimit: how
  // long an ended swaybg may take to go before it is killed.
  explicit SwaybgBackground(std::chrono::milliseconds grace = std::chrono::milliseconds(700),
                            std::chrono::milliseconds endLimit = std::chrono::seconds(1));
  SwaybgBackground(const SwaybgBackground&) = delete;
  SwaybgBackground& operator=(const SwaybgBackground&) = delete;
  // Ends every swaybg started here and waits for them, at most about endLimit.
  ~SwaybgBackground();

  // Starts swaybg on every output with the picture at absolutePath, scaled to fill. Returns at
  // once; when swaybg cannot be started nothing changes. When the newest swaybg still shows
  // this same file, unchanged since, nothing is started.
  void show(const std::string& absolutePath);

 private:
  class Keeper;
  std::unique_ptr<Keeper> keeper_;
  // The newest swaybg, and the file it was started with.
  std::optional<pid_t> newest_;
  std::optional<FileIdentity> shownFile_;
};

}  // namespace platform::wallpaper
