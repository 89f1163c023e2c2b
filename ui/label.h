// A one-line text; only a label with a click handler reacts to the mouse.
#pragma once

#include "ui/control.h"

namespace ui {

class Label : public Control {
 public:
  using Control::Control;

  Color fontColor() const { return fontColor_; }
  void setFontColor(Color color) { fontColor_ = color; }
  // A transparent label lets its parent show through.
  bool transparent() const { return transparent_; }
  void setTransparent(bool transparent) { transparent_ = transparent; }

  NotifyEvent onClick;
  // The user clicked the label; a double-click counts as one click.
  void userClick() { runReported(onClick); }

 private:
  Color fontColor_;
  bool transparent_ = false;
};

}  // namespace ui
