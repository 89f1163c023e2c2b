#include "ui/qt/qt_control_look.h"

namespace ui::qt {

void ApplyBounds(QWidget& widget, const Control& control) {
  const Rect& r = control.bounds();
  widget.setGeometry(r.left, r.top, r.width, r.height);
}

void ApplyCursor(QWidget& widget, Cursor cursor) {
  switch (cursor) {
    case Cursor::HandPoint:
      widget.setCursor(Qt::PointingHandCursor);
      break;
    case Cursor::IBeam:
      widget.setCursor(Qt::IBeamCursor);
      break;
    case Cursor::Default:
      // The holder's cursor shows, as over a label without one of its own.
      widget.unsetCursor();
      break;
  }
}

}  // namespace ui::qt
