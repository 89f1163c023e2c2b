// The root window's background and the properties through which other programs find it
// (_XROOTPMAP_ID, read by terminals and panels for pseudo-transparency; ESETROOT_PMAP_ID, which
// tells the next setter what it may free).
#pragma once

#include <X11/Xlib.h>

namespace platform::wallpaper {

// What the root's properties name now; 0 for a property that is unset or not a PIXMAP.
struct RootPixmaps {
  Atom rootPixmapAtom = 0;
  Atom setRootPixmapAtom = 0;
  Pixmap rootPixmap = 0;
  Pixmap setRootPixmap = 0;
};

RootPixmaps CurrentRootPixmaps(Display* display, Window root);

// Shows pixmap as root's background and names it in both properties. The pixmap a previous
// setter left there the same way (previous, read before) is freed.
void ShowRootPixmap(Display* display, Window root, const RootPixmaps& previous, Pixmap pixmap);

}  // namespace platform::wallpaper
