#include "ui/combo_box.h"

#include <algorithm>
#include <optional>

#include "text/ascii_case.h"
#include "text/letter_case.h"
#include "ui/application.h"
#include "ui/form.h"

namespace ui {

using text::FoldAsciiCase;

bool LessIgnoringCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return FoldAsciiCase(x) < FoldAsciiCase(y);
  });
}

std::size_t ComboBox::addItem(std::string name) {
  // After its equals, so names that differ only in case keep the order they came in.
  auto place = std::upper_bound(items_.begin(), items_.end(), name, LessIgnoringCase);
  auto index = static_cast<std::size_t>(place - items_.begin());
  items_.insert(place, std::move(name));
  if (itemIndex_ >= 0 && static_cast<std::size_t>(itemIndex_) >= index) {
    ++itemIndex_;
  }
  if (auto* boxPeer = typedPeer()) {
    boxPeer->itemInserted(index);
    boxPeer->editStateChanged();
  }
  return index;
}

void ComboBox::addItems(std::vector<std::string> names) {
  if (names.empty()) {
    return;
  }
  // A stable sort and a merge that puts the old entries before equal new ones give the order
  // that inserting each name after its equals gives, in n log n rather than n squared. Names
  // that come sorted (a folder listing may) are not sorted again.
  if (!std::is_sorted(names.begin(), names.end(), LessIgnoringCase)) {
    std::stable_sort(names.begin(), names.end(), LessIgnoringCase);
  }
  if (items_.empty()) {
    items_ = std::move(names);
  } else {
    std::vector<std::string> merged;
    merged.reserve(items_.size() + names.size());
    std::merge(std::make_move_iterator(items_.begin()), std::make_move_iterator(items_.end()),
               std::make_move_iterator(names.begin()), std::make_move_iterator(names.end()),
               std::back_inserter(merged), LessIgnoringCase);
    items_ = std::move(merged);
  }
  // No caller adds entries while one is selected; keep the selection's name all the same.
  if (itemIndex_ >= 0) {
    auto selected = std::find(items_.begin(), items_.end(), text_);
    itemIndex_ = selected == items_.end() ? -1 : static_cast<int>(selected - items_.begin());
  }
  if (auto* boxPeer = typedPeer()) {
    boxPeer->itemsReplaced();
    boxPeer->editStateChanged();
  }
}

void ComboBox::setItemIndex(int index) {
  if (index == itemIndex_) {
    return;
  }
  if (index >= 0 && static_cast<std::size_t>(index) < items_.size()) {
    itemIndex_ = index;
    setEditState(items_[index], 0, items_[index].size());
  } else if (index == -1) {
    itemIndex_ = -1;
    setEditState("", 0, 0);
  } else {
    // Past the last entry: the selection goes, the text stays.
    itemIndex_ = -1;
    if (auto* boxPeer = typedPeer()) {
      boxPeer->editStateChanged();
    }
  }
}

void ComboBox::userTypeChar(char c, std::size_t selStart, std::size_t selLength) {
  userTypeChar(std::string(1, c), selStart, selLength);
}

void ComboBox::userTypeChar(const std::string& character, std::size_t selStart,
                            std::size_t selLength) {
  selStart = std::min(selStart, text_.size());
  selLength = std::min(selLength, text_.size() - selStart);
  std::string typed = (selLength > 0 ? text_.substr(0, selStart) : text_) + character;
  // The first entry, in the list's order, that begins with what was typed in any letter case;
  // the typed part keeps the case it was typed in.
  std::optional<std::size_t> covered;
  auto match = std::find_if(items_.begin(), items_.end(), [&](const std::string& item) {
    covered = text::CaseBlindPrefixLength(item, typed);
    return covered.has_value();
  });
  if (match != items_.end()) {
    itemIndex_ = static_cast<int>(match - items_.begin());
    std::string rest = match->substr(*covered);
    setEditState(typed + rest, typed.size(), rest.size());
  } else {
    itemIndex_ = -1;
    std::string text = text_;
    text.replace(selStart, selLength, character);
    setEditState(std::move(text), selStart + character.size(), 0);
  }
  notifyChange();
}

void ComboBox::userBackspace(std::size_t selStart, std::size_t selLength) {
  selStart = std::min(selStart, text_.size());
  selLength = std::min(selLength, text_.size() - selStart);
  std::string text = text_;
  if (selLength > 0) {
    text.erase(selStart, selLength);
  } else if (selStart > 0) {
    // The whole character before the caret: a letter beyond ASCII takes several bytes.
    std::size_t start = selStart - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) {
      --start;
    }
    text.erase(start, selStart - start);
    selStart = start;
  }
  itemIndex_ = -1;
  setEditState(std::move(text), selStart, 0);
  notifyChange();
}

void ComboBox::userEdit(std::string text, std::size_t caret) {
  itemIndex_ = -1;
  caret = std::min(caret, text.size());
  setEditState(std::move(text), caret, 0);
  notifyChange();
}

void ComboBox::userPick(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= items_.size()) {
    return;
  }
  itemIndex_ = -1;  // so that picking the selected entry again still resets the text
  setItemIndex(index);
  notifyChange();
}

void ComboBox::setEditState(std::string text, std::size_t selStart, std::size_t selLength) {
  text_ = std::move(text);
  selStart_ = selStart;
  selLength_ = selLength;
  if (auto* boxPeer = typedPeer()) {
    boxPeer->editStateChanged();
  }
}

void ComboBox::notifyChange() {
  runReported(onChange);
}

}  // namespace ui
