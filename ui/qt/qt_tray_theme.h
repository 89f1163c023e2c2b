// The platform theme Qt loads for a KDE session brings a tray icon of its own that speaks only
// the status-notifier protocol: with no status-notifier host on the session bus, that icon
// reaches no tray at all, an XEmbed tray included, and the program could not be brought back.
// Qt's own theme speaks both protocols. So, in a KDE session with no host when the program
// starts, Qt is started as outside one (a host that comes later still gets the icon, through
// Qt's own status-notifier item); the desktop's variables are put back as soon as Qt has
// chosen its theme, for the wallpaper and the programs started later. A theme chosen by the user
// (QT_QPA_PLATFORMTHEME) is left as it is.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ui::qt {

class TrayCapableTheme {
 public:
  // Before the application object is made; sessionBus is the session bus's address, empty with
  // none.
  explicit TrayCapableTheme(const std::string& sessionBus);
  TrayCapableTheme(const TrayCapableTheme&) = delete;
  TrayCapableTheme& operator=(const TrayCapableTheme&) = delete;
  // Once the application object is made: puts the desktop's variables back.
  ~TrayCapableTheme();

  // Whether Qt was started as outside the KDE session.
  bool kdeThemeAvoided() const { return !hidden_.empty(); }

 private:
  std::vector<std::pair<std::string, std::string>> hidden_;
};

// Whether the status-notifier watcher on the bus at address has a host registered, asked without
// starting a bus (no autolaunch): false with no bus or no watcher.
bool StatusNotifierHostOnBus(const std::string& address);

}  // namespace ui::qt
