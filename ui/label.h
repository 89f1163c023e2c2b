// A one-line text that sizes itself to its text in the form's font, keeping its left and top
// edges. Only a label with a click handler reacts to the mouse; one without a cursor of its own
// shows its holder's.
#pragma once

#include "ui/control.h"
#include "ui/peer_factory.h"

namespace ui {

class LabelPeer : public ControlPeer {
 public:
  // The caption, and with it the size, changed.
  virtual void captionChanged() = 0;
};

class Label : public Control {
 public:
  using Control::Control;

  Color fontColor() const { return fontColor_; }
  void setFontColor(Color color) { fontColor_ = color; }
  // A transparent label lets its holder show through.
  bool transparent() const { return transparent_; }
  void setTransparent(bool transparent) { transparent_ = transparent; }
  bool reactsToMouse() const { return static_cast<bool>(onClick); }

  NotifyEvent onClick;
  // The user clicked the label; the second press of a double-click is no click.
  void userClick() { runReported(onClick); }

  void fitContent() override;
  void attachPeer(PeerFactory& factory) override { factory.attach(*this); }
  void setPeer(LabelPeer* peer) { Control::setPeer(peer); }

 protected:
  void captionChanged() override;
  bool showsHolderCursor() const override { return true; }

 private:
  Color fontColor_;
  bool transparent_ = false;
};

}  // namespace ui
