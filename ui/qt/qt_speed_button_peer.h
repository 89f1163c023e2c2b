// A raised push button that takes no focus; only the left button works it. The second press of
// a double-click arrives as a double-click event; where the object says so it presses the
// button like the first, so its release clicks again.
// Implements ui::SpeedButtonPeer (ui/speed_button.h).
#pragma once

#include <QPushButton>

#include "ui/speed_button.h"

namespace ui::qt {

class SpeedButtonPeer : public QPushButton, public ui::SpeedButtonPeer {
 public:
  SpeedButtonPeer(SpeedButton& button, QWidget* parent);
  void captionChanged() override;

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  SpeedButton& button_;
};

}  // namespace ui::qt
