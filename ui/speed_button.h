// A push button that never takes the focus; only the left mouse button works it, and each
// press of a double-click is a click of its own.
#pragma once

#include "ui/control.h"
#include "ui/peer_factory.h"

namespace ui {

class SpeedButtonPeer : public ControlPeer {
 public:
  virtual void captionChanged() = 0;
};

class SpeedButton : public Control {
 public:
  using Control::Control;

  NotifyEvent onClick;
  // A click from code runs the handler exactly as a user's click; its error passes to the caller.
  void click() {
    if (onClick) {
      onClick(*this);
    }
  }
  void userClick() { runReported(onClick); }

  bool doubleClickClicksAgain() const override { return true; }
  void attachPeer(PeerFactory& factory) override { factory.attach(*this); }
  void setPeer(SpeedButtonPeer* peer) { Control::setPeer(peer); }

 protected:
  void captionChanged() override {
    if (auto* buttonPeer = static_cast<SpeedButtonPeer*>(peer())) {
      buttonPeer->captionChanged();
    }
  }
};

}  // namespace ui
