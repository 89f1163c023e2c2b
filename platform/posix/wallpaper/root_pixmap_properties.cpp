#include "platform/posix/wallpaper/root_pixmap_properties.h"

#include <X11/Xatom.h>

namespace platform::wallpaper {

namespace {

Pixmap PixmapProperty(Display* display, Window root, Atom property) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  Pixmap pixmap = 0;
  if (XGetWindowProperty(display, root, property, 0, 1, False, XA_PIXMAP, &type, &format, &count,
                         &remaining, &data) == Success &&
      type == XA_PIXMAP && format == 32 && count == 1 && data) {
    // Format-32 items arrive as longs, whatever the width of long is.
    pixmap = static_cast<Pixmap>(*reinterpret_cast<const long*>(data));
  }
  if (data) {
    XFree(data);
  }
  return pixmap;
}

void SetPixmapProperty(Display* display, Window root, Atom property, Pixmap pixmap) {
  // Xlib takes format-32 data as an array of long, whatever the width of long is.
  const long value = static_cast<long>(pixmap);
  XChangeProperty(display, root, property, XA_PIXMAP, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&value), 1);
}

}  // namespace

RootPixmaps CurrentRootPixmaps(Display* display, Window root) {
  char rootPixmapName[] = "_XROOTPMAP_ID";
  char setRootPixmapName[] = "ESETROOT_PMAP_ID";
  char* names[] = {rootPixmapName, setRootPixmapName};
  Atom atoms[2] = {0, 0};
  RootPixmaps pixmaps;
  if (!XInternAtoms(display, names, 2, False, atoms)) {
    return pixmaps;
  }
  pixmaps.rootPixmapAtom = atoms[0];
  pixmaps.setRootPixmapAtom = atoms[1];
  pixmaps.rootPixmap = PixmapProperty(display, root, atoms[0]);
  pixmaps.setRootPixmap = PixmapProperty(display, root, atoms[1]);
  return pixmaps;
}

void ShowRootPixmap(Display* display, Window root, const RootPixmaps& previous, Pixmap pixmap) {
  XSetWindowBackgroundPixmap(display, root, pixmap);
  // Changing the background does not repaint; clearing the window does.
  XClearWindow(display, root);
  if (previous.rootPixmapAtom == 0 || previous.setRootPixmapAtom == 0) {
    return;
  }
  SetPixmapProperty(display, root, previous.rootPixmapAtom, pixmap);
  SetPixmapProperty(display, root, previous.setRootPixmapAtom, pixmap);

  // A setter that follows the convention keeps its pixmap by leaving its connection to the
  // server retained after exit, and names that pixmap in both properties. Killing the client
  // that owns the pixmap frees it with the rest of that dead connection. _XROOTPMAP_ID alone may
  // name the pixmap of a running desktop program, which must not be killed.
  if (previous.rootPixmap != 0 && previous.rootPixmap == previous.setRootPixmap &&
      previous.rootPixmap != pixmap) {
    XKillClient(display, previous.rootPixmap);
  }
}

}  // namespace platform::wallpaper
