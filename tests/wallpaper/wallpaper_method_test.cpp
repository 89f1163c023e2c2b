#include "platform/posix/wallpaper/wallpaper_method.h"

#include <gtest/gtest.h>

namespace platform::wallpaper {
namespace {

struct MethodCase {
  const char* name;
  Session session;
  Method expected;
};

const MethodCase kMethodCases[] = {
    {"GNOME on X11", {"GNOME", "", ":0", ""}, Method::kGnome},
    {"Ubuntu's GNOME on Wayland", {"ubuntu:GNOME", "wayland-0", ":0", ""}, Method::kGnome},
    {"Unity", {"Unity", "", ":0", ""}, Method::kGnome},
    {"Budgie", {"Budgie:GNOME", "", ":0", ""}, Method::kGnome},
    {"Cinnamon", {"X-Cinnamon", "", ":0", ""}, Method::kCinnamon},
    {"MATE", {"MATE", "", ":0", ""}, Method::kMate},
    {"KDE Plasma", {"KDE", "wayland-0", ":1", ""}, Method::kPlasma},
    {"letter case ignored", {"kde", "", ":0", ""}, Method::kPlasma},
    {"XFCE", {"XFCE", "", ":0", ""}, Method::kXfce},
    {"LXQt", {"LXQt", "", ":0", ""}, Method::kLxqt},
    {"LXDE", {"LXDE", "", ":0", ""}, Method::kLxde},
    {"sway by name", {"sway", "wayland-1", "", ""}, Method::kSway},
    {"sway by its socket", {"", "wayland-1", ":0", "/run/user/1000/sway-ipc.sock"}, Method::kSway},
    {"first known name wins", {"KDE:GNOME", "", ":0", ""}, Method::kPlasma},
    {"empty names skipped", {"::XFCE", "", ":0", ""}, Method::kXfce},
    {"names match whole", {"GNOMEish:KDE-like", "", ":0", ""}, Method::kRootWindow},
    {"unknown desktop on X11", {"i3", "", ":0", ""}, Method::kRootWindow},
    {"plain X11", {"", "", ":5", ""}, Method::kRootWindow},
    {"unknown Wayland compositor", {"Hyprland", "wayland-1", ":0", ""}, Method::kNone},
    {"no session", {"", "", "", ""}, Method::kNone},
    {"a desktop name alone still counts", {"GNOME", "", "", ""}, Method::kGnome},
};

TEST(WallpaperMethod, ChosenFromTheSessionVariables) {
  for (const MethodCase& row : kMethodCases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(chooseMethod(row.session), row.expected);
  }
}

}  // namespace
}  // namespace platform::wallpaper
