/*
 * Serves the combo box's entries to Qt views by reading the object's list on each request, with
 * rows_ holding the count the views already know. The object changes before the model hears of it,
 * so the flags keep data() consistent while each change is announced.
 */
#include "ui/qt/qt_combo_box_model.h"

#include "ui/qt/qt_text.h"

namespace ui::qt {

ComboBoxItemModel::ComboBoxItemModel(const ComboBox& box, QObject* parent)
    : QAbstractListModel(parent), box_(box), rows_(box.items().size()) {}

int ComboBoxItemModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_);
}

QVariant ComboBoxItemModel::data(const QModelIndex& index, int role) const {
  if (resetting_ || gone_ || !index.isValid() || index.column() != 0 || index.row() < 0 ||
      static_cast<std::size_t>(index.row()) >= rows_ ||
      (role != Qt::DisplayRole && role != Qt::EditRole)) {
    return {};
  }
  auto entry = static_cast<std::size_t>(index.row());
  // E.g. entries a, X, b after X went in at 1: row 1 still reads b until the new row is announced.
  if (inserting_ && entry >= *inserting_) {
    ++entry;
  }
  return ToQString(box_.items()[entry]);
}

void ComboBoxItemModel::itemInserted(std::size_t index) {
  const int row = static_cast<int>(index);
  inserting_ = index;
  beginInsertRows(QModelIndex(), row, row);
  // The flag goes before rows_ grows, so once the views learn of the row, rows map straight onto
  // entries.
  inserting_.reset();
  ++rows_;
  endInsertRows();
}

void ComboBoxItemModel::itemsReplaced() {
  resetting_ = true;
  beginResetModel();
  rows_ = box_.items().size();
  resetting_ = false;
  endResetModel();
}

void ComboBoxItemModel::objectGone() {
  beginResetModel();
  gone_ = true;
  rows_ = 0;
  endResetModel();
}

}  // namespace ui::qt
