#include "ui/qt/qt_speed_button_peer.h"

#include "ui/qt/qt_control_look.h"
#include "ui/qt/qt_text.h"

namespace ui::qt {

SpeedButtonPeer::SpeedButtonPeer(SpeedButton& button, QWidget* parent)
    : QPushButton(parent), button_(button) {
  setFocusPolicy(Qt::NoFocus);
  setAutoDefault(false);
  ApplyCursor(*this, button.cursor());
  connect(this, &QPushButton::clicked, this, [this] { button_.userClick(); });
  update();
}

void SpeedButtonPeer::update() {
  ApplyBounds(*this, button_);
  // A button has no access key: an "&" in its caption is shown as it is.
  setText(ToQString(button_.caption()).replace(u'&', QStringLiteral("&&")));
}

}  // namespace ui::qt
