// The editable drop-down list: the object keeps the entries sorted and does the
// auto-completion; the peer forwards typed characters, other edits and picks. Internal to the
// Win32 front end.
//
// Implements ui::ComboBoxPeer: itemInserted, itemsReplaced, editStateChanged, objectGone; its
// text part's WM_CHAR and WM_IME_CHAR (UTF-16, surrogate pairs joined) and Backspace go to the
// object, CBN_SELCHANGE and CBN_EDITCHANGE come back as picks and edits.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <utility>

#include "ui/combo_box.h"
#include "ui/win32/win32_control_peers.h"

namespace ui::win32 {

class ComboBoxPeer : public NativePeer, public ui::ComboBoxPeer {
 public:
  ComboBoxPeer(ComboBox& combo, const ChildSetup& setup);

  void itemInserted(std::size_t index) override;
  void itemsReplaced() override;
  void editStateChanged() override;
  // The native list holds its own copies of the names: nothing to let go of.
  void objectGone() override {}
  void command(WORD code) override;

 private:
  // The selection of the text part, as UTF-8 byte offsets into the object's text.
  std::pair<std::size_t, std::size_t> selection() const;
  // A UTF-16 unit typed into the text part; false when it is not one the object takes (a
  // control character). The first half of a surrogate pair waits for the second.
  bool typed(wchar_t unit);

  static LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  ComboBox& combo_;
  HWND edit_ = nullptr;
  bool updating_ = false;
  // The first half of a surrogate pair, while its second is on its way; 0 when none is.
  wchar_t pendingHighSurrogate_ = 0;
};

}  // namespace ui::win32
