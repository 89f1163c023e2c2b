/*
 * Works out a wallpaper Method from a session's environment. SessionFromEnvironment reads four
 * variables; ChooseMethod tries each XDG_CURRENT_DESKTOP name in order against a fixed table, and
 * only then falls back on the Wayland and X11 display variables.
 */
#include "platform/posix/wallpaper/wallpaper_method.h"

#include <string_view>

#include "platform/posix/system_calls.h"
#include "text/ascii_case.h"

namespace platform::wallpaper {

namespace {

struct DesktopName {
  std::string_view lowerCaseName;
  Method method;
};

// Every entry must be lower case, as names are compared with case ignored against these; several
// names share one method.
constexpr DesktopName kDesktopNames[] = {
    {"gnome", Method::Gnome},         {"unity", Method::Gnome},       {"budgie", Method::Gnome},
    {"x-cinnamon", Method::Cinnamon}, {"cinnamon", Method::Cinnamon}, {"mate", Method::Mate},
    {"kde", Method::Plasma},          {"xfce", Method::Xfce},         {"lxqt", Method::Lxqt},
    {"lxde", Method::Lxde},           {"sway", Method::Sway},
};

// An unknown name gives Unavailable, which ChooseMethod takes as "try the next name".
Method MethodOfDesktop(std::string_view name) {
  for (const DesktopName& known : kDesktopNames) {
    if (text::EqualIgnoringAsciiCase(name, known.lowerCaseName)) {
      return known.method;
    }
  }
  return Method::Unavailable;
}

}  // namespace

Session SessionFromEnvironment() {
  return Session{EnvironmentValue("XDG_CURRENT_DESKTOP"), EnvironmentValue("WAYLAND_DISPLAY"),
                 EnvironmentValue("DISPLAY"), EnvironmentValue("SWAYSOCK")};
}

Method ChooseMethod(const Session& session) {
  std::string_view names = session.currentDesktop;
  // For "ubuntu:GNOME", "ubuntu" is unknown and "GNOME" matches "gnome", giving Gnome; an empty
  // name from "::" maps to Unavailable and is passed over.
  while (!names.empty()) {
    const std::size_t colon = names.find(':');
    const Method method = MethodOfDesktop(names.substr(0, colon));
    if (method != Method::Unavailable) {
      return method;
    }
    names = colon == std::string_view::npos ? std::string_view() : names.substr(colon + 1);
  }
  // Checked before DISPLAY, since a Wayland session may set both.
  if (!session.waylandDisplay.empty()) {
    return session.swaySocket.empty() ? Method::Swaybg : Method::Sway;
  }
  return session.display.empty() ? Method::Unavailable : Method::RootWindow;
}

}  // namespace platform::wallpaper
