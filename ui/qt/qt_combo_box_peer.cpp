#include "ui/qt/qt_combo_box_peer.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QStyledItemDelegate>

#include "ui/qt/qt_control_look.h"
#include "ui/qt/qt_text.h"

namespace ui::qt {

namespace {

// Rows of the dropped-down list at the stored height.
class FixedRowDelegate : public QStyledItemDelegate {
 public:
  FixedRowDelegate(int rowHeight, QObject* parent)
      : QStyledItemDelegate(parent), rowHeight_(rowHeight) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), rowHeight_};
  }

 private:
  int rowHeight_;
};

bool ClosesTheList(const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  return (event.key() == Qt::Key_F4 && modifiers == Qt::NoModifier) ||
         ((event.key() == Qt::Key_Up || event.key() == Qt::Key_Down) &&
          modifiers == Qt::AltModifier);
}

bool IsTypedCharacter(const QKeyEvent& event) {
  if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
    return false;
  }
  const QString text = event.text();
  if (text.isEmpty()) {
    return false;
  }
  for (QChar c : text) {
    if (!c.isPrint() && !c.isSurrogate()) {
      return false;
    }
  }
  return true;
}

}  // namespace

ComboBoxPeer::ComboBoxPeer(ComboBox& box, QWidget* parent)
    : QComboBox(parent), box_(box), model_(new ComboBoxItemModel(box, this)) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  setCompleter(nullptr);
  setMaxVisibleItems(box.dropDownCount());
  // The widget's size comes from the form: measuring every entry's text for a size hint would
  // only cost time with a long list.
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  setModel(model_);
  setItemDelegate(new FixedRowDelegate(box.itemHeight(), this));
  // Every row has the same height: the dropped-down list measures one, not all of them.
  if (auto* list = qobject_cast<QListView*>(view())) {
    list->setUniformItemSizes(true);
  }
  // Ahead of the list's own handling, which differs between Qt releases.
  view()->installEventFilter(this);
  ApplyLook(*this, box);
  // Both signals come only from what the user did, never from the updates below.
  connect(this, &QComboBox::activated, this, [this](int index) { box_.userPick(index); });
  connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
    box_.userEdit(ToStdString(text), ByteOffset(text, lineEdit()->cursorPosition()));
  });
  editStateChanged();
}

void ComboBoxPeer::itemInserted(std::size_t index) {
  model_->itemInserted(index);
}

void ComboBoxPeer::itemsReplaced() {
  model_->itemsReplaced();
}

void ComboBoxPeer::objectGone() {
  model_->objectGone();
}

void ComboBoxPeer::editStateChanged() {
  setCurrentIndex(box_.itemIndex());
  const std::string& text = box_.text();
  QLineEdit* edit = lineEdit();
  if (edit->text() != ToQString(text)) {
    edit->setText(ToQString(text));
  }
  const int start = CodeUnitIndex(text, box_.selStart());
  const int length = CodeUnitIndex(text, box_.selStart() + box_.selLength()) - start;
  if (length > 0) {
    edit->setSelection(start, length);
  } else {
    edit->setCursorPosition(start);
  }
}

std::pair<std::size_t, std::size_t> ComboBoxPeer::selection() const {
  const QLineEdit* edit = lineEdit();
  const QString text = edit->text();
  if (!edit->hasSelectedText()) {
    return {ByteOffset(text, edit->cursorPosition()), 0};
  }
  const int start = edit->selectionStart();
  const std::size_t startBytes = ByteOffset(text, start);
  return {startBytes, ByteOffset(text, start + edit->selectedText().size()) - startBytes};
}

void ComboBoxPeer::showPopup() {
  QComboBox::showPopup();
  QItemSelectionModel* highlight = view()->selectionModel();
  const QModelIndex selected = model_->index(currentIndex(), modelColumn(), rootModelIndex());
  if (selected.isValid()) {
    highlight->setCurrentIndex(selected, QItemSelectionModel::ClearAndSelect);
  } else {
    highlight->clear();
  }
}

bool ComboBoxPeer::eventFilter(QObject* watched, QEvent* event) {
  const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
  if (watched != view() || !key || !ClosesTheList(*static_cast<QKeyEvent*>(event))) {
    return QComboBox::eventFilter(watched, event);
  }
  if (event->type() == QEvent::ShortcutOverride) {
    // Some releases act on the notice already; asking for the key press keeps it here.
    event->accept();
    return true;
  }
  const int highlighted = view()->currentIndex().row();
  hidePopup();
  if (highlighted >= 0 && highlighted != currentIndex()) {
    box_.userPick(highlighted);
  }
  return true;
}

void ComboBoxPeer::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  if (event->key() == Qt::Key_Backspace && modifiers == Qt::NoModifier) {
    const auto [start, length] = selection();
    box_.userBackspace(start, length);
    return;
  }
  if (IsTypedCharacter(*event)) {
    const auto [start, length] = selection();
    box_.userTypeChar(ToStdString(event->text()), start, length);
    return;
  }
  // Enter changes nothing here; QComboBox would pick an entry of the same name.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->ignore();
    return;
  }
  QComboBox::keyPressEvent(event);
}

void ComboBoxPeer::contextMenuEvent(QContextMenuEvent* event) {
  event->ignore();
}

}  // namespace ui::qt
