// The wallpaper of a plain X11 session: the root window's background.
#pragma once

#include <string>

namespace platform::wallpaper {

// Shows the picture in the regular file at path across the monitors of the X display named by
// DISPLAY, scaled to fill each, as the root window's background, shared with other programs as
// setters of X backgrounds do. The background outlives this program. Does nothing when the
// file does not decode or the display cannot be reached.
void SetRootWindowWallpaper(const std::string& path);

}  // namespace platform::wallpaper
