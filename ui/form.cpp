/*
 * Drives the form's life cycle. Loading scales to the font, fits the content, then attaches peers
 * in this order: the form, its controls, then its components, before starting the components. The
 * create and show handlers run through the application's error reporting. Focus is read from the
 * peer, and later goes back to the remembered control or to the first tab stop.
 */
#include "ui/form.h"

#include <algorithm>

#include "ui/application.h"
#include "ui/peer_factory.h"
#include "ui/popup_menu.h"

namespace ui {

Form::Form(Application& application, std::string name)
    : Component(std::move(name)), application_(application) {}

std::vector<Control*> Form::controlsInTabOrder() const {
  std::vector<Control*> ordered(controls_);
  // -1, outside the order, becomes the largest number and so goes last.
  std::stable_sort(ordered.begin(), ordered.end(), [](const Control* a, const Control* b) {
    // Ties, such as several controls at -1, keep construction order because the sort is stable.
    return static_cast<unsigned>(a->tabOrder()) < static_cast<unsigned>(b->tabOrder());
  });
  return ordered;
}

Control* Form::firstTabStop() const {
  for (Control* control : controlsInTabOrder()) {
    // A control that is in the order but is not a stop is skipped, and so is one that never takes
    // focus.
    if (control->tabStop() && control->canFocus()) {
      return control;
    }
  }
  return nullptr;
}

void Form::scaleToFont() {
  Backend& backend = application_.backend();
  if (backend.pixelsPerInch() == kDesignPixelsPerInch) {
    return;
  }
  const int textHeight = backend.measureText(*this, caption_).height;
  // At 120 pixels per inch, a text height of 16 gives the ratio 16/13, so a client width of 321
  // becomes 395. A height of zero or less skips scaling.
  if (textHeight == kDesignTextHeight || textHeight <= 0) {
    return;
  }
  const Scale scale{textHeight, kDesignTextHeight};
  setClientSize(scale(clientWidth_), scale(clientHeight_));
  for (Control* control : controls_) {
    control->scaleBy(scale);
  }
}

void Form::loaded() {
  // Scaling comes first, so labels are fitted at their scaled left and top. The loaded_ flag is
  // set only afterwards, so caption changes before this point never refit.
  scaleToFont();
  for (Control* control : controls_) {
    control->fitContent();
  }
  loaded_ = true;
  PeerFactory& peers = application_.backend().peerFactory();
  peers.attach(*this);
  for (Control* control : controls_) {
    control->attachPeer(peers);
  }
  // The native keyboard order can be set only once every control's peer exists.
  if (peer_ != nullptr) {
    peer_->controlsAttached();
  }
  for (Component* component : components_) {
    component->attachPeer(peers);
  }
  // Starts run in a second pass, so every component's peer is attached before any start runs. Each
  // start's error is reported on its own.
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
    peer_->shown();
  }
}

void Form::close() {
  // Closing a form that is not the main form does nothing.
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

void Form::rememberFocus() {
  if (peer_ == nullptr) {
    return;
  }
  // A null focus keeps the control remembered before.
  if (Control* focused = peer_->focusedControl()) {
    activeControl_ = focused;
  }
}

void Form::restoreFocus() {
  if (peer_ == nullptr || !visible_) {
    return;
  }
  if (activeControl_ == nullptr) {
    // firstTabStop may also give nullptr, and then no focus is set.
    activeControl_ = firstTabStop();
  }
  if (activeControl_ != nullptr) {
    peer_->focus(*activeControl_);
  }
}

}  // namespace ui
