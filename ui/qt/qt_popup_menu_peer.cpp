#include "ui/qt/qt_popup_menu_peer.h"

#include <QCursor>

#include "ui/qt/qt_text.h"

namespace ui::qt {

PopupMenuPeer::PopupMenuPeer(PopupMenu& menu) {
  for (MenuItem* item : menu.items()) {
    QAction* action = menu_.addAction(ToQString(item->menuText()));
    QObject::connect(action, &QAction::triggered, &menu_, [item] { item->userClick(); });
  }
}

void PopupMenuPeer::popup(int x, int y) {
  menu_.popup(QPoint(x, y));
}

void PopupMenuPeer::popupAtCursor() {
  // Opened from the tray, the menu may have no window of ours to belong to: on Wayland it is then
  // a window of its own, and a fixed size keeps a tiling compositor from stretching it over the
  // screen (sway floats a window whose size cannot change).
  menu_.setFixedSize(menu_.sizeHint());
  menu_.popup(QCursor::pos());
}

}  // namespace ui::qt
