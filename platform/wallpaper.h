// The desktop wallpaper.
#pragma once

#include <string>

namespace platform {

class Wallpaper {
 public:
  virtual ~Wallpaper() = default;
  // Shows the image at path as the desktop wallpaper at once, announced to the desktop and not
  // recorded in the user's profile where the desktop allows that. Failures are not reported.
  virtual void apply(const std::string& path) = 0;
};

}  // namespace platform
