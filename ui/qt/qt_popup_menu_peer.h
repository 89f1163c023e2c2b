// The popup menu as a QMenu. Each item shows its shortcut right-aligned but holds no live Qt
// shortcut: shortcuts are matched by the form (Form::keyDown). Choosing an item, also by its
// access key while the menu is open, goes to the item.
// Implements ui::PopupMenuPeer (ui/popup_menu.h).
#pragma once

#include <QMenu>

#include "ui/popup_menu.h"

namespace ui::qt {

class PopupMenuPeer : public ui::PopupMenuPeer {
 public:
  explicit PopupMenuPeer(PopupMenu& menu);

  void popup(int x, int y) override;
  void popupAtCursor() override;

 private:
  QMenu menu_;
};

}  // namespace ui::qt
