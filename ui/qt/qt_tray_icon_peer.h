// The notification-area icon as a QSystemTrayIcon: shown while the object says so, with its
// tooltip. Qt speaks StatusNotifierItem where a status-notifier host runs and XEmbed otherwise,
// and chooses between them once per process, when the first icon is made; so the icon is made
// only once a tray of either kind is there, and until then the object hears that the session
// has none. On a status-notifier host the item exports a menu made from the popup menu's items
// for hosts that draw the menu themselves; a host's context-menu request, like a right click on
// an XEmbed tray, asks the object for the menu. Other clicks do nothing. Qt adds the icon again
// by itself when a new host takes over (a new tray selection owner, a new watcher).
//
// How the menu reaches a status-notifier host: makeIcon() gives the icon exported_ as its
// context menu (QSystemTrayIcon::setContextMenu) only when a host runs. Qt then registers the
// item with org.kde.StatusNotifierWatcher and serves the menu over com.canonical.dbusmenu on the
// session bus; the item's "Menu" property names that menu's object ("/NO_DBUSMENU" when none is
// set). The host reads the entries with GetLayout and sends "clicked" through Event; Qt turns
// that into the entry's QAction::triggered, which the constructor connects to the item's
// userClick(), so the item's handler runs as from the form's own menu. tests/e2e/test_sni.py
// (lxqt-panel) and test_swaybar.py (swaybar) choose entries over that interface.
//
// Implements ui::TrayIconPeer (ui/tray_icon.h) for ui::TrayIcon.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>
#include <memory>

#include "ui/qt/qt_application_window.h"
#include "ui/tray_icon.h"

class QDBusServiceWatcher;

namespace ui::qt {

class TrayIconPeer : public ui::TrayIconPeer, private QAbstractNativeEventFilter {
 public:
  TrayIconPeer(TrayIcon& tray, const QIcon& picture, ApplicationWindow& applicationWindow);
  ~TrayIconPeer() override;
  void iconShownChanged() override;

 private:
  // Sees the MANAGER message an XEmbed tray sends to the root window when it takes the tray.
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
  void watchForTrays();
  void stopWatching();
  // Makes the icon if a tray is there now.
  void lookForTray();
  void makeIcon(bool statusNotifier);

  TrayIcon& tray_;
  QIcon picture_;
  ApplicationWindow& applicationWindow_;
  QMenu exported_;
  std::unique_ptr<QSystemTrayIcon> icon_;
  std::unique_ptr<QDBusServiceWatcher> watcher_;
  // Looks again once the event in hand is done: a tray announced itself.
  QTimer lookAgain_;
  unsigned long managerAtom_ = 0;
  unsigned long trayAtom_ = 0;
  bool filtering_ = false;
};

}  // namespace ui::qt
