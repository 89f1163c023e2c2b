// The monitor names xfdesktop files its per-monitor settings under.
#pragma once

#include <string>
#include <vector>

namespace platform::wallpaper {

// The names of the active monitors of the default screen of DISPLAY, as RandR 1.5 gives them
// (xfdesktop uses the same names); empty when no X server answers or it has no such RandR.
std::vector<std::string> XfceMonitorNames();

}  // namespace platform::wallpaper
