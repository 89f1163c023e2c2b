#include "ui/qt/qt_panel_peer.h"

#include "ui/qt/qt_control_look.h"

namespace ui::qt {

PanelPeer::PanelPeer(ui::Panel& panel, QWidget* parent) : QFrame(parent), panel_(panel) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(panel.bevelWidth());
  setFocusPolicy(Qt::NoFocus);
  ApplyCursor(*this, panel.cursor());
  update();
}

void PanelPeer::update() {
  ApplyBounds(*this, panel_);
}

}  // namespace ui::qt
