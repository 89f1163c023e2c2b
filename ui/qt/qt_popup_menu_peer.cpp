#include "ui/qt/qt_popup_menu_peer.h"

#include <QCursor>
#include <cctype>

#include "ui/qt/qt_text.h"

namespace ui::qt {

QString MenuItemText(const MenuItem& item) {
  std::string caption = item.caption();
  if (caption.find('&') == std::string::npos) {
    // The access key is the first letter of a caption that marks none.
    const char key = item.accessKey();
    for (std::size_t i = 0; i < caption.size(); ++i) {
      if (std::toupper(static_cast<unsigned char>(caption[i])) == key) {
        caption.insert(i, 1, '&');
        break;
      }
    }
  }
  const std::string shortCut = ShortCutToText(item.shortCut());
  return ToQString(shortCut.empty() ? caption : caption + "\t" + shortCut);
}

PopupMenuPeer::PopupMenuPeer(PopupMenu& menu) {
  for (MenuItem* item : menu.items()) {
    QAction* action = menu_.addAction(MenuItemText(*item));
    action->setEnabled(item->enabled());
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
