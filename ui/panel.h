// A raised panel that holds labels; it takes no focus.
#pragma once

#include "ui/control.h"

namespace ui {

class Panel : public Control {
 public:
  using Control::Control;

  int bevelWidth() const { return bevelWidth_; }

 private:
  int bevelWidth_ = 1;
};

}  // namespace ui
