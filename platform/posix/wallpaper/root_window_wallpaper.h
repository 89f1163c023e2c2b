// The wallpaper of a plain X11 session: the root window's background.
#pragma once

#include <QImage>

namespace platform::wallpaper {

// Shows image across the monitors of the X display named by DISPLAY, scaled to fill each, as
// the root window's background, shared with other programs as setters of X backgrounds do. The
// background outlives this program. Does nothing when the display cannot be reached.
void setRootWindowWallpaper(const QImage& image);

}  // namespace platform::wallpaper
