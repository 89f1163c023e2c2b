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
  menu_.popup(QCursor::pos());
}

}  // namespace ui::qt
