/*
 * setChecked tells the peer before running onClick; userClick routes the flip through the
 * application, so a handler's error is reported.
 */
#include "ui/check_box.h"

#include "ui/application.h"
#include "ui/form.h"

namespace ui {

void CheckBox::setChecked(bool checked) {
  if (checked_ == checked) {
    return;
  }
  checked_ = checked;
  if (auto* boxPeer = typedPeer()) {
    boxPeer->checkedChanged();
  }
  if (onClick) {
    onClick(*this);
  }
}

void CheckBox::userClick() {
  owner().application().runReported([this] { setChecked(!checked_); });
}

}  // namespace ui
