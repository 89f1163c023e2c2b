// A popup menu with items that have shortcuts. The same menu opens over the window and from the
// tray icon; its shortcuts are matched while the window has the keyboard focus.
#pragma once

#include <memory>
#include <vector>

#include "ui/component.h"
#include "ui/peer_factory.h"
#include "ui/shortcut.h"

namespace ui {

class Form;
class PopupMenu;

class MenuItem : public Component {
 public:
  MenuItem(PopupMenu& menu, std::string name, std::string caption, ShortCut shortCut);

  const std::string& caption() const { return caption_; }
  const ShortCut& shortCut() const { return shortCut_; }
  // The access key: the letter after "&" in a caption, else the first letter.
  char accessKey() const;
  // What the open menu shows: the caption with "&" before its access key, then a tab and the
  // shortcut's text, right-aligned by the menu.
  std::string menuText() const;

  NotifyEvent onClick;
  // Chosen in the open menu, by its access key, or by its shortcut: the error is reported.
  void userClick();

 private:
  PopupMenu& menu_;
  std::string caption_;
  ShortCut shortCut_;
};

class PopupMenuPeer {
 public:
  virtual ~PopupMenuPeer() = default;
  // Opens the menu with its left edge at (x, y) in screen coordinates.
  virtual void popup(int x, int y) = 0;
  // Opens the menu at the mouse pointer.
  virtual void popupAtCursor() = 0;
};

class PopupMenu : public Component {
 public:
  PopupMenu(Form& owner, std::string name);

  Form& owner() const { return owner_; }
  const std::vector<MenuItem*>& items() const { return items_; }
  void addItem(MenuItem& item) { items_.push_back(&item); }

  void popup(int x, int y);
  void popupAtCursor();
  // The item whose shortcut is exactly shortCut, or nullptr.
  MenuItem* itemWithShortCut(const ShortCut& shortCut) const;
  // Runs the item whose shortcut is exactly shortCut; false when none matches.
  bool isShortCut(const ShortCut& shortCut);

  void attachPeer(PeerFactory& factory) override { factory.attach(*this); }
  void setPeer(PopupMenuPeer* peer) { peer_ = peer; }

 private:
  Form& owner_;
  std::vector<MenuItem*> items_;
  PopupMenuPeer* peer_ = nullptr;
};

}  // namespace ui
