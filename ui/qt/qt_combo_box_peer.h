// An editable drop-down list. The object completes what is typed, so the widget hands it each
// typed character and Backspace with the current selection, any other edit (paste, cut, delete)
// as the new text, and a pick from the list; Qt's own completer and insertion stay off. The
// widget shows the entries (through a model that reads them from the object), text and
// selection that the object holds.
// Implements ui::ComboBoxPeer (ui/combo_box.h); the entries come through ComboBoxItemModel
// (qt_combo_box_model.h).
#pragma once

#include <QComboBox>
#include <cstddef>
#include <utility>

#include "ui/combo_box.h"
#include "ui/qt/qt_combo_box_model.h"

namespace ui::qt {

class ComboBoxPeer : public QComboBox, public ui::ComboBoxPeer {
 public:
  ComboBoxPeer(ComboBox& box, QWidget* parent);
  void itemInserted(std::size_t index) override;
  void itemsReplaced() override;
  void editStateChanged() override;
  void objectGone() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  // The list drops down with the selected entry highlighted (none when nothing is selected),
  // whatever was highlighted when it last closed: keys that close it and pick the highlighted
  // entry (F4, Alt+Up) then change nothing unless the user moved the highlight.
  void showPopup() override;
  // Keys that close the dropped-down list (F4, Alt+Up, Alt+Down) close it here, the same under
  // every Qt release: the highlighted entry is picked only when it is not the selected one.
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The window's menu opens here, not the edit menu that QComboBox would show.
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  // The selected part of the text part in bytes of the object's text: start and length.
  std::pair<std::size_t, std::size_t> selection() const;

  ComboBox& box_;
  ComboBoxItemModel* model_;
};

}  // namespace ui::qt
