#include "ui/qt/qt_speed_button_peer.h"

#include "ui/qt/qt_control_look.h"
#include "ui/qt/qt_text.h"

namespace ui::qt {

SpeedButtonPeer::SpeedButtonPeer(SpeedButton& button, QWidget* parent)
    : QPushButton(parent), button_(button) {
  setAutoDefault(false);
  ApplyLook(*this, button);
  connect(this, &QPushButton::clicked, this, [this] { button_.userClick(); });
  captionChanged();
}

void SpeedButtonPeer::captionChanged() {
  // A button has no access key: an "&" in its caption is shown as it is.
  setText(ToQString(button_.caption()).replace(u'&', QStringLiteral("&&")));
}

void SpeedButtonPeer::mouseDoubleClickEvent(QMouseEvent* event) {
  if (button_.doubleClickClicksAgain()) {
    mousePressEvent(event);
    return;
  }
  QPushButton::mouseDoubleClickEvent(event);
}

}  // namespace ui::qt
