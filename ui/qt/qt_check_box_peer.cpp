#include "ui/qt/qt_check_box_peer.h"

#include "ui/qt/qt_control_look.h"
#include "ui/qt/qt_text.h"

namespace ui::qt {

CheckBoxPeer::CheckBoxPeer(CheckBox& box, QWidget* parent) : QCheckBox(parent), box_(box) {
  ApplyLook(*this, box);
  // clicked, not toggled: toggled also fires when the state is set from code.
  connect(this, &QCheckBox::clicked, this, [this] { box_.userClick(); });
  captionChanged();
  checkedChanged();
}

void CheckBoxPeer::captionChanged() {
  setText(ToQString(box_.caption()));
}

void CheckBoxPeer::checkedChanged() {
  setChecked(box_.checked());
}

}  // namespace ui::qt
