// A single-line edit field. Setting its text from code runs the change handler when, and only
// when, the text differs. Before the form's native window exists the handler runs inside the
// setter and its error passes to the caller; afterwards the handler runs as the native window's
// own message handling does, and its error is reported at once while the setter goes on.
#pragma once

#include "ui/control.h"
#include "ui/peer_factory.h"

namespace ui {

class EditPeer : public ControlPeer {
 public:
  // The text was set from code; the user's own changes are on screen already.
  virtual void textChanged() = 0;
};

class Edit : public Control {
 public:
  using Control::Control;

  const std::string& text() const { return text_; }
  void setText(std::string text);

  NotifyEvent onChange;
  // The user changed the text (typed, pasted, cut or deleted); each change runs the handler.
  void userChange(std::string text);

  bool canFocus() const override { return true; }
  void attachPeer(PeerFactory& factory) override { factory.attach(*this); }
  void setPeer(EditPeer* peer) { Control::setPeer(peer); }

 private:
  std::string text_;
};

}  // namespace ui
