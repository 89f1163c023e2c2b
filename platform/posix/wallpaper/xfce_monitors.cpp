/*
 * Opens a connection of its own, reads each active monitor's name atom as text, and closes the
 * connection before returning.
 */
#include "platform/posix/wallpaper/xfce_monitors.h"

#include "platform/posix/wallpaper/x11_monitors.h"

namespace platform::wallpaper {

std::vector<std::string> XfceMonitorNames() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    return {};
  }
  std::vector<std::string> names;
  for (const X11Monitor& monitor : ActiveMonitors(display, DefaultRootWindow(display))) {
    if (char* name = XGetAtomName(display, monitor.name)) {
      // Copied before XFree releases Xlib's string.
      names.emplace_back(name);
      XFree(name);
    }
  }
  XCloseDisplay(display);
  return names;
}

}  // namespace platform::wallpaper
