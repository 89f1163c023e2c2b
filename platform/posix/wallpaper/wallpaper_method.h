// Which way a desktop session takes a new wallpaper, worked out from its environment.
#pragma once

#include <string>

namespace platform::wallpaper {

enum class Method {
  Unavailable,  // no session we can reach, or one we know no way for
  Gnome,        // GNOME, Unity, Budgie: gsettings, org.gnome.desktop.background
  Cinnamon,     // gsettings, org.cinnamon.desktop.background
  Mate,         // gsettings, org.mate.background
  Plasma,       // a script for the Plasma shell over D-Bus
  Xfce,         // xfconf-query, every monitor and workspace
  Lxqt,         // pcmanfm-qt
  Lxde,         // pcmanfm
  Sway,         // swaymsg
  Swaybg,       // a swaybg of our own, for a Wayland compositor that draws no wallpaper itself
  RootWindow,   // the X11 root window's background, painted by us
};

// The variables that name the session; an unset variable reads as empty.
struct Session {
  std::string currentDesktop;  // XDG_CURRENT_DESKTOP: desktop names separated by ':'
  std::string waylandDisplay;  // WAYLAND_DISPLAY
  std::string display;         // DISPLAY
  std::string swaySocket;      // SWAYSOCK
};

// The session of this process, read from its environment.
Session SessionFromEnvironment();

// The first name in currentDesktop (letter case ignored) that has a method of its own; otherwise
// on Wayland sway when its socket is set, and swaybg for any other compositor (the X11 root
// window it may offer is never shown); otherwise the root window when X11 alone runs.
Method ChooseMethod(const Session& session);

}  // namespace platform::wallpaper
