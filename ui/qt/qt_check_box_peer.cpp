#include "ui/qt/qt_check_box_peer.h"

#include "ui/qt/qt_control_look.h"
#include "ui/qt/qt_text.h"

namespace ui::qt {

CheckBoxPeer::CheckBoxPeer(CheckBox& box, QWidget* parent) : QCheckBox(parent), box_(box) {
  setFocusPolicy(Qt::StrongFocus);
  ApplyCursor(*this, box.cursor());
  // clicked, not toggled: toggled also fires when the state is set from code.
  connect(this, &QCheckBox::clicked, this, [this] { box_.userClick(); });
  update();
}

void CheckBoxPeer::update() {
  ApplyBounds(*this, box_);
  setText(ToQString(box_.caption()));
  setChecked(box_.checked());
}

}  // namespace ui::qt
