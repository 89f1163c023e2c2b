// While the form's window has the keyboard focus, every key press is first offered to the form
// (Form::keyDown), which runs a popup-menu item whose shortcut matches; a matched key goes no
// further. The dropped-down list of a combo box on the form counts as the form's: Qt gives it
// the keys while it is open, though it is a window of its own.
#pragma once

#include <QObject>
#include <QWidget>

#include "ui/form.h"

namespace ui::qt {

class KeyFilter : public QObject {
 public:
  KeyFilter(Form& form, QWidget& window) : form_(form), window_(window) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Form& form_;
  QWidget& window_;
};

}  // namespace ui::qt
