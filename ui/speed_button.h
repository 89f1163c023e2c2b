// A push button that never takes the focus; only the left mouse button works it, and each
// press of a double-click is a click of its own.
#pragma once

#include "ui/control.h"

namespace ui {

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
};

}  // namespace ui
