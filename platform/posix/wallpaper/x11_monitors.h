// The monitors an X screen is shown on.
#pragma once

#include <vector>

#include <QRect>

// Xlib after Qt: its macros (None, Bool, CursorShape) break Qt's headers.
#include <X11/Xlib.h>

namespace platform::wallpaper {

// The active monitors of root's screen in screen coordinates, as RandR 1.5 reports them; empty
// when the server has no such RandR.
std::vector<QRect> MonitorAreas(Display* display, Window root);

}  // namespace platform::wallpaper
