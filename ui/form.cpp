#include "ui/form.h"

#include <algorithm>

#include "ui/application.h"
#include "ui/popup_menu.h"

namespace ui {

Form::Form(Application& application, std::string name)
    : Component(std::move(name)), application_(application) {}

std::vector<Control*> Form::controlsInTabOrder() const {
  std::vector<Control*> ordered(controls_);
  // -1, outside the order, becomes the largest number and so goes last.
  std::stable_sort(ordered.begin(), ordered.end(), [](const Control* a, const Control* b) {
    return static_cast<unsigned>(a->tabOrder()) < static_cast<unsigned>(b->tabOrder());
  });
  return ordered;
}

void Form::loaded() {
  application_.backend().attachPeers(*this);
  for (Component* component : components_) {
    application_.runReported([component] { component->loaded(); });
  }
}

void Form::create() {
  if (onCreate) {
    application_.runReported([this] { onCreate(*this); });
  }
}

void Form::show() {
  if (visible_) {
    return;
  }
  visible_ = true;
  if (onShow) {
    application_.runReported([this] { onShow(*this); });
  }
  if (peer_ != nullptr) {
    peer_->update();
  }
}

void Form::close() {
  if (application_.mainForm() == this) {
    application_.terminate();
  }
}

bool Form::keyDown(const ShortCut& shortCut) {
  return popupMenu_ != nullptr && popupMenu_->isShortCut(shortCut);
}

void Form::userContextMenu(int x, int y) {
  if (popupMenu_ != nullptr) {
    popupMenu_->popup(x, y);
  }
}

}  // namespace ui
