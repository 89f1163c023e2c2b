/*
 * Menu items register with their menu when built. Each item derives its displayed text from its
 * caption and shortcut, and runs its handler through the application's reporting. The menu opens
 * through its peer when one is attached, and turns a matching key into an item click.
 */
#include "ui/popup_menu.h"

#include <cctype>

#include "ui/application.h"
#include "ui/form.h"

namespace ui {

MenuItem::MenuItem(PopupMenu& menu, std::string name, std::string caption, ShortCut shortCut)
    : Component(std::move(name)), menu_(menu), caption_(std::move(caption)), shortCut_(shortCut) {
  menu.addItem(*this);
}

char MenuItem::accessKey() const {
  auto amp = caption_.find('&');
  // "&Fechar" gives F and "Minimizar" gives M. A trailing ampersand falls back to the first
  // character, and an empty caption gives '\0'.
  char c = (amp != std::string::npos && amp + 1 < caption_.size()) ? caption_[amp + 1]
           : caption_.empty()                                      ? '\0'
                                                                   : caption_[0];
  return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

std::string MenuItem::menuText() const {
  std::string text = caption_;
  // Only a caption with no ampersand gets one added. An empty caption stays empty.
  if (text.find('&') == std::string::npos && !text.empty()) {
    text.insert(0, 1, '&');
  }
  const std::string shortCut = ShortCutToText(shortCut_);
  // An empty shortcut text adds no tab.
  if (!shortCut.empty()) {
    text += '\t';
    text += shortCut;
  }
  return text;
}

void MenuItem::userClick() {
  if (onClick) {
    menu_.owner().application().runReported([this] { onClick(*this); });
  }
}

PopupMenu::PopupMenu(Form& owner, std::string name) : Component(std::move(name)), owner_(owner) {
  owner.addComponent(*this);
}

void PopupMenu::popup(int x, int y) {
  if (peer_ != nullptr) {
    peer_->popup(x, y);
  }
}

void PopupMenu::popupAtCursor() {
  if (peer_ != nullptr) {
    peer_->popupAtCursor();
  }
}

MenuItem* PopupMenu::itemWithShortCut(const ShortCut& shortCut) const {
  for (MenuItem* item : items_) {
    // Items with no shortcut never match. When shortcuts repeat, the first item in order wins.
    if (!item->shortCut().empty() && item->shortCut() == shortCut) {
      return item;
    }
  }
  return nullptr;
}

bool PopupMenu::isShortCut(const ShortCut& shortCut) {
  MenuItem* item = itemWithShortCut(shortCut);
  if (item == nullptr) {
    return false;
  }
  // The key counts as used even when the handler's error is reported.
  item->userClick();
  return true;
}

}  // namespace ui
