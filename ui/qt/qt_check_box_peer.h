// A check box: a user's click goes to the object, which flips the state and runs the handler;
// the widget shows the state the object holds.
// Implements ui::CheckBoxPeer (ui/check_box.h).
#pragma once

#include <QCheckBox>

#include "ui/check_box.h"

namespace ui::qt {

class CheckBoxPeer : public QCheckBox, public ui::CheckBoxPeer {
 public:
  CheckBoxPeer(CheckBox& box, QWidget* parent);
  void captionChanged() override;
  void checkedChanged() override;

 private:
  CheckBox& box_;
};

}  // namespace ui::qt
