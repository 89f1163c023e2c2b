// The entries of a ComboBox as a Qt list model. It reads the object's names where they are, so
// a list of many files costs no second copy in the widget; each row's text is made when a view
// asks for it.
#pragma once

#include <QAbstractListModel>
#include <cstddef>
#include <optional>

#include "ui/combo_box.h"

namespace ui::qt {

class ComboBoxItemModel : public QAbstractListModel {
 public:
  ComboBoxItemModel(const ComboBox& box, QObject* parent);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  // The object tells its peer after it has changed: these bring the views up to that change.
  void itemInserted(std::size_t index);
  void itemsReplaced();
  // The object is going: the views keep no row of it.
  void objectGone();

 private:
  const ComboBox& box_;
  // The rows the views know of; the object may hold more while a change is being announced.
  std::size_t rows_ = 0;
  // While an insertion is being announced: where the new entry already sits in the object,
  // so that the rows the views know keep their names.
  std::optional<std::size_t> inserting_;
  // While a replacement is being announced the old entries are gone: no row has a name.
  bool resetting_ = false;
  bool gone_ = false;
};

}  // namespace ui::qt
