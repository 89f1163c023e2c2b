#include "ui/qt/qt_panel_peer.h"

#include <qdrawutil.h>
#include <QPainter>

#include "ui/qt/qt_control_look.h"

namespace ui::qt {

PanelPeer::PanelPeer(ui::Panel& panel, QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(panel.bevelWidth());
  ApplyLook(*this, panel);
}

void PanelPeer::paintEvent(QPaintEvent*) {
  // The Windows style draws a one-pixel raised panel without its shadow edge; draw the bevel as
  // stored: light above and left, shadow below and right.
  QPainter painter(this);
  qDrawShadePanel(&painter, rect(), palette(), false, lineWidth());
}

}  // namespace ui::qt
