#include "ui/qt/qt_label_peer.h"

#include <QMouseEvent>

#include "ui/qt/qt_control_look.h"
#include "ui/qt/qt_text.h"

namespace ui::qt {

LabelPeer::LabelPeer(Label& label, QWidget* parent) : QLabel(parent), label_(label) {
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  ApplyLook(*this, label);
  setAttribute(Qt::WA_TransparentForMouseEvents, !label.reactsToMouse());
  // A label on the panel lets the panel show through; one on the window paints the window's
  // colour.
  setAutoFillBackground(!label.transparent());
  // Black is the default colour: the label then keeps the system's window-text colour.
  if (label.fontColor() != Color{}) {
    QPalette colours = palette();
    const Color c = label.fontColor();
    colours.setColor(QPalette::WindowText, QColor(c.red, c.green, c.blue));
    setPalette(colours);
  }
  captionChanged();
}

void LabelPeer::captionChanged() {
  setText(ToQString(label_.caption()));
  ApplyBounds(*this, label_);
}

void LabelPeer::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    pressed_ = true;
    event->accept();
    return;
  }
  QLabel::mousePressEvent(event);
}

void LabelPeer::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    const bool click = pressed_ && rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click) {
      label_.userClick();
    }
    return;
  }
  QLabel::mouseReleaseEvent(event);
}

}  // namespace ui::qt
