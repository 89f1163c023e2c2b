// The monitors an X screen is shown on.
#pragma once

#include <vector>

#include <QRect>

// Xlib after Qt: its macros (None, Bool, CursorShape) break Qt's headers.
#include <X11/Xlib.h>

namespace platform::wallpaper {

struct X11Monitor {
  QRect area;  // in screen coordinates
  Atom name;   // RandR's name for it, e.g. "HDMI-1", as an atom
};

// The active monitors of root's screen, as RandR 1.5 reports them; empty when the server has no
// such RandR.
std::vector<X11Monitor> ActiveMonitors(Display* display, Window root);

// Their areas alone.
std::vector<QRect> MonitorAreas(Display* display, Window root);

}  // namespace platform::wallpaper
