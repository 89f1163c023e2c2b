#include "platform/posix/wallpaper/x11_monitors.h"

#include <X11/extensions/Xrandr.h>

namespace platform::wallpaper {

std::vector<QRect> MonitorAreas(Display* display, Window root) {
  int eventBase = 0;
  int errorBase = 0;
  int major = 0;
  int minor = 0;
  // Asking a server without RandR 1.5 for monitors would be a protocol error.
  if (!XRRQueryExtension(display, &eventBase, &errorBase) ||
      !XRRQueryVersion(display, &major, &minor) || major < 1 || (major == 1 && minor < 5)) {
    return {};
  }
  int count = 0;
  XRRMonitorInfo* monitors = XRRGetMonitors(display, root, True, &count);
  std::vector<QRect> areas;
  for (int i = 0; i < count; ++i) {
    areas.emplace_back(monitors[i].x, monitors[i].y, monitors[i].width, monitors[i].height);
  }
  if (monitors) {
    XRRFreeMonitors(monitors);
  }
  return areas;
}

}  // namespace platform::wallpaper
