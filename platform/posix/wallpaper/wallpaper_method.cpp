#include "platform/posix/wallpaper/wallpaper_method.h"

#include <cstdlib>
#include <string_view>

#include "platform/ascii_case.h"

namespace platform::wallpaper {

namespace {

struct DesktopName {
  std::string_view lowerCaseName;
  Method method;
};

constexpr DesktopName kDesktopNames[] = {
    {"gnome", Method::kGnome},         {"unity", Method::kGnome},       {"budgie", Method::kGnome},
    {"x-cinnamon", Method::kCinnamon}, {"cinnamon", Method::kCinnamon}, {"mate", Method::kMate},
    {"kde", Method::kPlasma},          {"xfce", Method::kXfce},         {"lxqt", Method::kLxqt},
    {"lxde", Method::kLxde},           {"sway", Method::kSway},
};

std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

Method methodOfDesktop(std::string_view name) {
  for (const DesktopName& known : kDesktopNames) {
    if (EqualIgnoringAsciiCase(name, known.lowerCaseName)) {
      return known.method;
    }
  }
  return Method::kNone;
}

}  // namespace

Session sessionFromEnvironment() {
  return Session{variable("XDG_CURRENT_DESKTOP"), variable("WAYLAND_DISPLAY"), variable("DISPLAY"),
                 variable("SWAYSOCK")};
}

Method chooseMethod(const Session& session) {
  std::string_view names = session.currentDesktop;
  while (!names.empty()) {
    const std::size_t colon = names.find(':');
    const Method method = methodOfDesktop(names.substr(0, colon));
    if (method != Method::kNone) {
      return method;
    }
    names = colon == std::string_view::npos ? std::string_view() : names.substr(colon + 1);
  }
  if (!session.waylandDisplay.empty()) {
    return session.swaySocket.empty() ? Method::kNone : Method::kSway;
  }
  return session.display.empty() ? Method::kNone : Method::kRootWindow;
}

}  // namespace platform::wallpaper
