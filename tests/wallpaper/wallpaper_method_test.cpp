/*
 * Table test for ChooseMethod. Each row gives a session as four strings and the method expected
 * for it, in the order the rows use: desktop names, Wayland display, X display, sway socket. The
 * test checks every row under a trace carrying its name.
 */
#include "platform/posix/wallpaper/wallpaper_method.h"

#include <gtest/gtest.h>

namespace platform::wallpaper {
namespace {

struct MethodCase {
  const char* name;
  Session session;
  Method expected;
};

// The rows fix these rules: the desktop list is split on colons, empty names are skipped, and
// names match whole and ignoring case, with the first known one winning. A sway socket gives Sway
// even with an unknown desktop. Otherwise an unknown desktop gives Swaybg when a Wayland display
// is set, and RootWindow with only an X display. A known name alone is enough, and nothing set
// gives Unavailable.
const MethodCase kMethodCases[] = {
    {"GNOME on X11", {"GNOME", "", ":0", ""}, Method::Gnome},
    {"Ubuntu's GNOME on Wayland", {"ubuntu:GNOME", "wayland-0", ":0", ""}, Method::Gnome},
    {"Unity", {"Unity", "", ":0", ""}, Method::Gnome},
    {"Budgie", {"Budgie:GNOME", "", ":0", ""}, Method::Gnome},
    {"Cinnamon", {"X-Cinnamon", "", ":0", ""}, Method::Cinnamon},
    {"MATE", {"MATE", "", ":0", ""}, Method::Mate},
    {"KDE Plasma", {"KDE", "wayland-0", ":1", ""}, Method::Plasma},
    {"letter case ignored", {"kde", "", ":0", ""}, Method::Plasma},
    {"XFCE", {"XFCE", "", ":0", ""}, Method::Xfce},
    {"LXQt", {"LXQt", "", ":0", ""}, Method::Lxqt},
    {"LXDE", {"LXDE", "", ":0", ""}, Method::Lxde},
    {"sway by name", {"sway", "wayland-1", "", ""}, Method::Sway},
    {"sway by its socket", {"", "wayland-1", ":0", "/run/user/1000/sway-ipc.sock"}, Method::Sway},
    {"first known name wins", {"KDE:GNOME", "", ":0", ""}, Method::Plasma},
    {"empty names skipped", {"::XFCE", "", ":0", ""}, Method::Xfce},
    {"names match whole", {"GNOMEish:KDE-like", "", ":0", ""}, Method::RootWindow},
    {"unknown desktop on X11", {"i3", "", ":0", ""}, Method::RootWindow},
    {"plain X11", {"", "", ":5", ""}, Method::RootWindow},
    {"unknown Wayland compositor", {"Hyprland", "wayland-1", ":0", ""}, Method::Swaybg},
    {"labwc names wlroots too", {"labwc:wlroots", "wayland-0", "", ""}, Method::Swaybg},
    {"Wayland with no desktop named", {"", "wayland-0", "", ""}, Method::Swaybg},
    {"unknown compositor with sway's socket",
     {"river", "wayland-1", "", "/tmp/s.sock"},
     Method::Sway},
    {"no session", {"", "", "", ""}, Method::Unavailable},
    {"a desktop name alone still counts", {"GNOME", "", "", ""}, Method::Gnome},
};

TEST(WallpaperMethod, ChosenFromTheSessionVariables) {
  for (const MethodCase& row : kMethodCases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ChooseMethod(row.session), row.expected);
  }
}

}  // namespace
}  // namespace platform::wallpaper
