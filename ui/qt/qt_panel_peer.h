// A panel with a raised bevel, in the button-face colour; it takes no focus.
// Implements ui::PanelPeer (ui/panel.h).
#pragma once

#include <QFrame>

#include "ui/panel.h"

namespace ui::qt {

class PanelPeer : public QFrame, public ui::PanelPeer {
 public:
  PanelPeer(ui::Panel& panel, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace ui::qt
