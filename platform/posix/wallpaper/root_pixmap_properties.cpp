#include "platform/posix/wallpaper/root_pixmap_properties.h"

#include <X11/Xatom.h>

namespace platform::wallpaper {

namespace {

constexpr const char* kRootPixmapName = "_XROOTPMAP_ID";
constexpr const char* kSetRootPixmapName = "ESETROOT_PMAP_ID";

void setPixmapProperty(Display* display, Window root, Atom property, Pixmap pixmap) {
  // Xlib takes format-32 data as an array of long, whatever the width of long is.
  const long value = static_cast<long>(pixmap);
  XChangeProperty(display, root, property, XA_PIXMAP, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&value), 1);
}

}  // namespace

Pixmap rootPixmapProperty(Display* display, Window root, Atom property) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  Pixmap pixmap = 0;
  if (XGetWindowProperty(display, root, property, 0, 1, False, XA_PIXMAP, &type, &format, &count,
                         &remaining, &data) == Success &&
      type == XA_PIXMAP && format == 32 && count == 1 && data) {
    // Format-32 items arrive as longs, as they are sent.
    pixmap = static_cast<Pixmap>(*reinterpret_cast<const long*>(data));
  }
  if (data) {
    XFree(data);
  }
  return pixmap;
}

void showRootPixmap(Display* display, Window root, Pixmap pixmap) {
  const Atom rootPixmap = XInternAtom(display, kRootPixmapName, False);
  const Atom setRootPixmap = XInternAtom(display, kSetRootPixmapName, False);
  const Pixmap previous = rootPixmapProperty(display, root, rootPixmap);
  const Pixmap previousSet = rootPixmapProperty(display, root, setRootPixmap);

  XSetWindowBackgroundPixmap(display, root, pixmap);
  // Changing the background does not repaint; clearing the window does.
  XClearWindow(display, root);
  setPixmapProperty(display, root, rootPixmap, pixmap);
  setPixmapProperty(display, root, setRootPixmap, pixmap);

  // A setter that follows the convention keeps its pixmap by leaving its connection to the
  // server retained after exit, and names that pixmap in both properties. Killing the client
  // that owns the pixmap frees it with the rest of that dead connection. _XROOTPMAP_ID alone may
  // name the pixmap of a running desktop program, which must not be killed.
  if (previous != 0 && previous == previousSet && previous != pixmap) {
    XKillClient(display, previous);
  }
}

}  // namespace platform::wallpaper
