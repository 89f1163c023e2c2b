#include "platform/posix/wallpaper/xfce_monitors.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace platform::wallpaper {

std::vector<std::string> XfceMonitorNames() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    return {};
  }
  std::vector<std::string> names;
  int eventBase = 0;
  int errorBase = 0;
  int major = 0;
  int minor = 0;
  // Asking a server without RandR 1.5 for monitors would be a protocol error.
  if (XRRQueryExtension(display, &eventBase, &errorBase) &&
      XRRQueryVersion(display, &major, &minor) && (major > 1 || (major == 1 && minor >= 5))) {
    int count = 0;
    XRRMonitorInfo* monitors = XRRGetMonitors(display, DefaultRootWindow(display), True, &count);
    for (int i = 0; i < count; ++i) {
      if (char* name = XGetAtomName(display, monitors[i].name)) {
        names.emplace_back(name);
        XFree(name);
      }
    }
    if (monitors) {
      XRRFreeMonitors(monitors);
    }
  }
  XCloseDisplay(display);
  return names;
}

}  // namespace platform::wallpaper
