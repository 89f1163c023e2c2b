// A raised push button that takes no focus; only the left button works it, and each press of a
// double-click is a click of its own.
#pragma once

#include <QPushButton>

#include "ui/speed_button.h"

namespace ui::qt {

class SpeedButtonPeer : public QPushButton, public Peer {
 public:
  SpeedButtonPeer(SpeedButton& button, QWidget* parent);
  void update() override;

 protected:
  // The second press of a double-click arrives as a double-click event; it presses the button
  // like the first, so its release clicks again.
  void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }

 private:
  SpeedButton& button_;
};

}  // namespace ui::qt
