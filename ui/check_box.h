// A two-state check box. Setting its state from code runs the click handler when, and only
// when, the state changes, inside the setter; a user's click flips the state and runs the same
// handler.
#pragma once

#include "ui/control.h"
#include "ui/peer_factory.h"

namespace ui {

class CheckBoxPeer : public ControlPeer {
 public:
  virtual void captionChanged() = 0;
  virtual void checkedChanged() = 0;
};

class CheckBox : public Control {
 public:
  using Control::Control;

  bool checked() const { return checked_; }
  void setChecked(bool checked);

  NotifyEvent onClick;
  // A click or the space bar on the focused box.
  void userClick();

  bool canFocus() const override { return true; }
  void attachPeer(PeerFactory& factory) override { factory.attach(*this); }
  void setPeer(CheckBoxPeer* peer) { Control::setPeer(peer); }

 protected:
  void captionChanged() override {
    if (auto* boxPeer = typedPeer()) {
      boxPeer->captionChanged();
    }
  }

 private:
  CheckBoxPeer* typedPeer() const { return static_cast<CheckBoxPeer*>(peer()); }

  bool checked_ = false;
};

}  // namespace ui
