// The notification-area icon as a QSystemTrayIcon: shown while the object says so, with its
// tooltip; a right click asks the object for the menu, other clicks do nothing. On X11 Qt adds
// the icon again by itself when a new tray host takes the tray selection.
#pragma once

#include <QSystemTrayIcon>

#include "ui/tray_icon.h"

namespace ui::qt {

class TrayIconPeer : public ui::TrayIconPeer {
 public:
  TrayIconPeer(TrayIcon& tray, const QIcon& icon);
  void iconShownChanged() override;

 private:
  TrayIcon& tray_;
  QSystemTrayIcon icon_;
};

}  // namespace ui::qt
