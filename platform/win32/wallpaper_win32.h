// The desktop wallpaper through the system's parameter call.
#pragma once

#include "platform/wallpaper.h"

namespace platform {

class Win32Wallpaper : public Wallpaper {
 public:
  void apply(const std::string& path) override;
};

}  // namespace platform
