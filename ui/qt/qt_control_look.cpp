/*
 * Copies a control's stored name, place, size, mouse cursor and focus rule onto its Qt widget.
 */
#include "ui/qt/qt_control_look.h"

namespace ui::qt {

namespace {

void ApplyCursor(QWidget& widget, Cursor cursor) {
  switch (cursor) {
    case Cursor::HandPoint:
      widget.setCursor(Qt::PointingHandCursor);
      break;
    case Cursor::IBeam:
      widget.setCursor(Qt::IBeamCursor);
      break;
    case Cursor::Default:
      // The widget's own (a text field's text cursor) or else its holder's.
      break;
  }
}

}  // namespace

void ApplyBounds(QWidget& widget, const Control& control) {
  const Rect& r = control.bounds();
  // The stored bounds go to Qt as pixels relative to the holder widget, unscaled.
  widget.setGeometry(r.left, r.top, r.width, r.height);
}

void ApplyLook(QWidget& widget, const Control& control) {
  widget.setObjectName(QString::fromStdString(control.name()));
  ApplyBounds(widget, control);
  ApplyCursor(widget, control.shownCursor());
  // NoFocus keeps the widget out of both the Tab order and click focus.
  widget.setFocusPolicy(control.canFocus() ? Qt::StrongFocus : Qt::NoFocus);
}

}  // namespace ui::qt
