#include "ui/qt/qt_tray_icon_peer.h"

#include "ui/qt/qt_text.h"

namespace ui::qt {

TrayIconPeer::TrayIconPeer(TrayIcon& tray, const QIcon& icon) : tray_(tray), icon_(icon) {
  QObject::connect(&icon_, &QSystemTrayIcon::activated, &icon_,
                   [this](QSystemTrayIcon::ActivationReason reason) {
                     if (reason == QSystemTrayIcon::Context) {
                       tray_.userContextMenu();
                     }
                   });
  icon_.setToolTip(ToQString(tray_.tooltip()));
  iconShownChanged();
}

void TrayIconPeer::iconShownChanged() {
  icon_.setVisible(tray_.iconShown());
}

}  // namespace ui::qt
