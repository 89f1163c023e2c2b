/*
 * Builds, without running anything, the argument vectors that set a wallpaper through each
 * desktop's own tool. ToolCommands picks a fixed set of runs per method and quotes the path for
 * that tool's text language: a GVariant literal for gsettings, a file URI inside a JavaScript
 * literal for Plasma, a quoted word for swaymsg. XFCE takes two steps: the caller runs
 * XfceListCommand, hands its output to XfceSetCommands, and, when that yields nothing, falls back
 * to XfceCreateCommands with the monitor names.
 */
#include "platform/posix/wallpaper/tool_commands.h"

#include <optional>
#include <string_view>

#include "platform/posix/wallpaper/tool_quoting.h"

namespace platform::wallpaper {

namespace {

constexpr std::string_view kXfceChannel = "xfce4-desktop";
// An image property's name starts with kXfceBackdrop and ends with kXfceImageSuffix, both in the
// listing read here and in the names XfceCreateCommands builds.
constexpr std::string_view kXfceBackdrop = "/backdrop/";
constexpr std::string_view kXfceImageSuffix = "/last-image";

Command GsettingsSet(const char* schema, const char* key, const std::string& value) {
  // gsettings parses the value as GVariant text; a literal keeps it from being read as
  // anything but one string.
  return {"gsettings", "set", schema, key, GVariantStringLiteral(value)};
}

// The strict ">" needs at least one character between prefix and suffix: "/backdrop//last-image"
// (10 + 11 = 21 characters) does not match, while "/backdrop/x/last-image" does.
bool IsXfceImageProperty(std::string_view name) {
  return name.size() > kXfceBackdrop.size() + kXfceImageSuffix.size() &&
         name.substr(0, kXfceBackdrop.size()) == kXfceBackdrop &&
         name.substr(name.size() - kXfceImageSuffix.size()) == kXfceImageSuffix;
}

}  // namespace

std::vector<Command> ToolCommands(Method method, const std::string& path) {
  switch (method) {
    case Method::Gnome:
      // The light and dark keys get the same URI, so the picture shows under either style.
      return {GsettingsSet("org.gnome.desktop.background", "picture-uri", FileUri(path)),
              GsettingsSet("org.gnome.desktop.background", "picture-uri-dark", FileUri(path))};
    case Method::Cinnamon:
      return {GsettingsSet("org.cinnamon.desktop.background", "picture-uri", FileUri(path))};
    case Method::Mate:
      // MATE's key takes the plain path, not a URI.
      return {GsettingsSet("org.mate.background", "picture-filename", path)};
    case Method::Plasma:
      // The whole script travels as one "string:" argument to dbus-send; no shell splits it.
      return {{"dbus-send", "--session", "--dest=org.kde.plasmashell", "--type=method_call",
               "/PlasmaShell", "org.kde.PlasmaShell.evaluateScript",
               "string:" + PlasmaScript(FileUri(path))}};
    case Method::Lxqt:
      return {{"pcmanfm-qt", "--set-wallpaper", path}};
    case Method::Lxde:
      return {{"pcmanfm", "--set-wallpaper", path}};
    case Method::Sway:
      if (const std::optional<std::string> word = SwayPathWord(path)) {
        // "*" is an output name for sway, not a pattern: no shell sees it.
        return {{"swaymsg", "output", "*", "bg", *word, "fill"}};
      }
      // A path SwayPathWord turns down (a quote, backslash, "$" or control character) gives no
      // runs at all.
      return {};
    case Method::Xfce:
    // XFCE needs its listing read first; swaybg and the root window are drawn by this program, so
    // no tool runs for them.
    case Method::Swaybg:
    case Method::RootWindow:
    case Method::Unavailable:
      return {};
  }
  // Reached only for a value outside the enumerators.
  return {};
}

// Each desktop gets the org.kde.image plugin before its Image key is written, and the URL enters
// as a JavaScript literal, so no character of it can end the string.
std::string PlasmaScript(const std::string& imageUrl) {
  return "var image = " + JavaScriptStringLiteral(imageUrl) +
         ";\n"
         "var all = desktops();\n"
         "for (var i = 0; i < all.length; i++) {\n"
         "  all[i].wallpaperPlugin = \"org.kde.image\";\n"
         "  all[i].currentConfigGroup = [\"Wallpaper\", \"org.kde.image\", \"General\"];\n"
         "  all[i].writeConfig(\"Image\", image);\n"
         "}\n";
}

Command XfceListCommand() {
  return {"xfconf-query", "-c", std::string(kXfceChannel), "-l"};
}

std::vector<Command> XfceSetCommands(const std::string& listing, const std::string& path) {
  std::vector<Command> commands;
  std::string_view rest = listing;
  // A last line with no newline is still read, and a trailing newline leaves rest empty and ends
  // the loop.
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    // Trailing '\r' and spaces are dropped so a name still matches exactly, e.g.
    // "/backdrop/screen0/monitor0/workspace0/last-image\r".
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) {
      line.remove_suffix(1);
    }
    if (IsXfceImageProperty(line)) {
      commands.push_back(
          {"xfconf-query", "-c", std::string(kXfceChannel), "-p", std::string(line), "-s", path});
    }
  }
  return commands;
}

std::vector<Command> XfceCreateCommands(const std::vector<std::string>& monitorNames,
                                        const std::string& path) {
  std::vector<Command> commands;
  // An empty name list gives no runs; "HDMI-1" gives
  // "/backdrop/screen0/monitorHDMI-1/workspace0/last-image", created by "-n" with type string.
  for (const std::string& name : monitorNames) {
    // xfdesktop 4.12 and later file each monitor under its RandR name, not its number.
    commands.push_back({"xfconf-query", "-c", std::string(kXfceChannel), "-p",
                        std::string(kXfceBackdrop) + "screen0/monitor" + name + "/workspace0" +
                            std::string(kXfceImageSuffix),
                        "-n", "-t", "string", "-s", path});
  }
  return commands;
}

}  // namespace platform::wallpaper
