// A two-state check box. Setting its state from code runs the click handler when, and only
// when, the state changes, inside the setter; a user's click flips the state and runs the same
// handler.
#pragma once

#include "ui/control.h"

namespace ui {

class CheckBox : public Control {
 public:
  using Control::Control;

  bool checked() const { return checked_; }
  void setChecked(bool checked);

  NotifyEvent onClick;
  // A click or the space bar on the focused box.
  void userClick();

 private:
  bool checked_ = false;
};

}  // namespace ui
