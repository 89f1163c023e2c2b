// A panel with a raised bevel, in the button-face colour; it takes no focus.
#pragma once

#include <QFrame>

#include "ui/panel.h"

namespace ui::qt {

class PanelPeer : public QFrame, public Peer {
 public:
  PanelPeer(ui::Panel& panel, QWidget* parent);
  void update() override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ui::Panel& panel_;
};

}  // namespace ui::qt
