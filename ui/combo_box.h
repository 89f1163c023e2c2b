// An editable drop-down list that keeps its entries sorted without regard to letter case.
// Index -1 means nothing is selected. Setting the index to the current one does nothing;
// selecting an existing entry puts its name into the text; an index past the last entry
// leaves the text as it is and selects nothing. Typing auto-completes to the first entry that
// begins with what was typed, letters of any script compared without regard to case (the
// sort compares only ASCII letters so, and keeps its order).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "ui/control.h"
#include "ui/peer_factory.h"

namespace ui {

class ComboBoxPeer : public ControlPeer {
 public:
  // One entry was inserted at index; the entries after it moved down by one.
  virtual void itemInserted(std::size_t index) = 0;
  // The entries were replaced as a whole.
  virtual void itemsReplaced() = 0;
  // The selected entry, the text or the selected part of the text changed.
  virtual void editStateChanged() = 0;
  // The object is going; the native list may outlive it and must not read it again.
  virtual void objectGone() = 0;
};

class ComboBox : public Control {
 public:
  using Control::Control;
  ~ComboBox() override {
    if (auto* boxPeer = typedPeer()) {
      boxPeer->objectGone();
    }
  }

  const std::vector<std::string>& items() const { return items_; }
  // Inserts name at its sorted place; returns that place.
  std::size_t addItem(std::string name);
  // Inserts every name at its sorted place, as addItem one after the other would, in one pass.
  void addItems(std::vector<std::string> names);

  int itemIndex() const { return itemIndex_; }
  void setItemIndex(int index);

  const std::string& text() const { return text_; }

  // The dropped-down list: how many rows it shows, and each row's height.
  int dropDownCount() const { return kDropDownCount; }
  int itemHeight() const { return itemHeight_; }

  // The selected part of the text, as the edit part shows it.
  std::size_t selStart() const { return selStart_; }
  std::size_t selLength() const { return selLength_; }

  NotifyEvent onChange;

  // The user typed a printable character with the given part of the text selected (length 0:
  // the caret at selStart).
  void userTypeChar(char c, std::size_t selStart, std::size_t selLength);
  // The same for a character that takes several bytes (UTF-8), given whole.
  void userTypeChar(const std::string& character, std::size_t selStart, std::size_t selLength);
  // The user pressed Backspace with the given part of the text selected.
  void userBackspace(std::size_t selStart, std::size_t selLength);
  // Any other edit of the text (paste, cut, delete): nothing stays selected in the list.
  void userEdit(std::string text, std::size_t caret);
  // The user picked an entry from the dropped-down list.
  void userPick(int index);

  bool canFocus() const override { return true; }
  void attachPeer(PeerFactory& factory) override { factory.attach(*this); }
  void setPeer(ComboBoxPeer* peer) { Control::setPeer(peer); }
  // The rows follow the form's places and sizes.
  void scaleBy(const Scale& scale) override {
    Control::scaleBy(scale);
    itemHeight_ = scale(itemHeight_);
  }

 private:
  void setEditState(std::string text, std::size_t selStart, std::size_t selLength);
  void notifyChange();
  ComboBoxPeer* typedPeer() const { return static_cast<ComboBoxPeer*>(peer()); }

  std::vector<std::string> items_;
  int itemIndex_ = -1;
  std::string text_;
  std::size_t selStart_ = 0;
  std::size_t selLength_ = 0;
  int itemHeight_ = 13;
  static constexpr int kDropDownCount = 8;
};

// Whether a sorts before b when letters are compared without regard to case.
bool LessIgnoringCase(const std::string& a, const std::string& b);

}  // namespace ui
