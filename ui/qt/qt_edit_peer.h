// A single-line edit field. What the user changes goes to the object as the new text; the
// widget shows the text the object holds. Focused by the keyboard, it selects its whole text.
// Implements ui::EditPeer (ui/edit.h).
#pragma once

#include <QLineEdit>

#include "ui/edit.h"

namespace ui::qt {

class EditPeer : public QLineEdit, public ui::EditPeer {
 public:
  EditPeer(Edit& edit, QWidget* parent);
  void textChanged() override;

 protected:
  void focusInEvent(QFocusEvent* event) override;

 private:
  Edit& edit_;
};

}  // namespace ui::qt
