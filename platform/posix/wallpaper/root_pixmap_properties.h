// The root window's background and the properties through which other programs find it
// (_XROOTPMAP_ID, read by terminals and panels for pseudo-transparency; ESETROOT_PMAP_ID, which
// tells the next setter what it may free).
#pragma once

#include <X11/Xlib.h>

namespace platform::wallpaper {

// The pixmap that the root property `property` names; 0 when it is unset or not a PIXMAP.
Pixmap rootPixmapProperty(Display* display, Window root, Atom property);

// Shows pixmap as root's background, names it in both properties, and frees the pixmap that a
// previous setter left there the same way.
void showRootPixmap(Display* display, Window root, Pixmap pixmap);

}  // namespace platform::wallpaper
