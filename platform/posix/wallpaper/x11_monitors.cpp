/*
 * Lists the active monitors of an X screen through RandR 1.5's monitor query and returns nothing
 * from a server without that version. MonitorAreas keeps only their rectangles.
 */
#include "platform/posix/wallpaper/x11_monitors.h"

#include <X11/extensions/Xrandr.h>

namespace platform::wallpaper {

std::vector<X11Monitor> ActiveMonitors(Display* display, Window root) {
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
  // True asks for active monitors only; count starts at 0.
  XRRMonitorInfo* info = XRRGetMonitors(display, root, True, &count);
  std::vector<X11Monitor> monitors;
  for (int i = 0; i < count; ++i) {
    // The name atom is copied by value, so nothing points into info once it is freed below.
    monitors.push_back({QRect(info[i].x, info[i].y, info[i].width, info[i].height), info[i].name});
  }
  if (info) {
    XRRFreeMonitors(info);
  }
  return monitors;
}

std::vector<QRect> MonitorAreas(Display* display, Window root) {
  std::vector<QRect> areas;
  for (const X11Monitor& monitor : ActiveMonitors(display, root)) {
    areas.push_back(monitor.area);
  }
  return areas;
}

}  // namespace platform::wallpaper
