/*
 * Mirrors an Edit in a QLineEdit: user edits go to the object as the whole new text, and the
 * object's text comes back through textChanged.
 */
#include "ui/qt/qt_edit_peer.h"

#include <QFocusEvent>

#include "ui/qt/qt_control_look.h"
#include "ui/qt/qt_text.h"

namespace ui::qt {

EditPeer::EditPeer(Edit& edit, QWidget* parent) : QLineEdit(parent), edit_(edit) {
  ApplyLook(*this, edit);
  // textEdited, not textChanged: only the user's changes go back to the object.
  connect(this, &QLineEdit::textEdited, this,
          [this](const QString& text) { edit_.userChange(ToStdString(text)); });
  // Shows the object's text at once; setText raises no textEdited, so nothing echoes back to the
  // object.
  textChanged();
}

void EditPeer::textChanged() {
  setText(ToQString(edit_.text()));
}

void EditPeer::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  const Qt::FocusReason reason = event->reason();
  if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
      reason == Qt::ShortcutFocusReason) {
    selectAll();
  }
}

}  // namespace ui::qt
