#include "ui/win32/win32_combo_box_peer.h"

#include <vector>

#include "ui/win32/win32_text.h"

namespace ui::win32 {

namespace {

constexpr DWORD kComboStyle = CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP;

}  // namespace

ComboBoxPeer::ComboBoxPeer(ComboBox& combo, const ChildSetup& setup)
    : NativePeer(combo, L"COMBOBOX", kComboStyle, 0, setup.parent, setup.id, setup.font),
      combo_(combo) {
  // A drop-down list's window height covers the dropped list as well.
  SetWindowPos(hwnd(), nullptr, 0, 0, combo.bounds().width,
               combo.bounds().height + combo.dropDownCount() * combo.itemHeight() + 2,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The closed box is as high as its text field, which the system sizes to the font, and its
  // border; the field takes what the stored height leaves. The border is measured with the field
  // set once, since Wine reads back a field height other than the one it was set to.
  auto closedHeight = [this] {
    RECT closed{};
    GetWindowRect(hwnd(), &closed);
    return static_cast<int>(closed.bottom - closed.top);
  };
  const auto field =
      static_cast<int>(SendMessageW(hwnd(), CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
  SendMessageW(hwnd(), CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
  const int border = closedHeight() - field;
  SendMessageW(hwnd(), CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), combo.bounds().height - border);
  SendMessageW(hwnd(), CB_SETITEMHEIGHT, 0, combo.itemHeight());
  // No length limit: 0 lifts the text part's default one.
  SendMessageW(hwnd(), CB_LIMITTEXT, 0, 0);
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  GetComboBoxInfo(hwnd(), &info);
  edit_ = info.hwndItem;
  Subclass(edit_, &EditProc);
  itemsReplaced();
  editStateChanged();
}

void ComboBoxPeer::itemInserted(std::size_t index) {
  updating_ = true;
  SendMessageW(hwnd(), CB_INSERTSTRING, index,
               reinterpret_cast<LPARAM>(Wide(combo_.items()[index]).c_str()));
  updating_ = false;
}

void ComboBoxPeer::itemsReplaced() {
  updating_ = true;
  SendMessageW(hwnd(), CB_RESETCONTENT, 0, 0);
  std::size_t bytes = 0;
  for (const std::string& item : combo_.items()) {
    bytes += item.size() + 1;
  }
  SendMessageW(hwnd(), CB_INITSTORAGE, combo_.items().size(), bytes);
  for (const std::string& item : combo_.items()) {
    SendMessageW(hwnd(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item).c_str()));
  }
  updating_ = false;
}

void ComboBoxPeer::editStateChanged() {
  updating_ = true;
  // Selecting an entry rewrites the text part, so the text and its selection come after.
  SendMessageW(hwnd(), CB_SETCURSEL, static_cast<WPARAM>(combo_.itemIndex()), 0);
  const std::wstring text = Wide(combo_.text());
  if (WindowText(edit_) != text) {
    SetWindowTextW(edit_, text.c_str());
  }
  const auto start = WideOffset(combo_.text(), combo_.selStart());
  const auto end = WideOffset(combo_.text(), combo_.selStart() + combo_.selLength());
  SendMessageW(edit_, EM_SETSEL, start, end);
  updating_ = false;
}

void ComboBoxPeer::command(WORD code) {
  if (updating_) {
    return;
  }
  if (code == CBN_SELCHANGE) {
    combo_.userPick(static_cast<int>(SendMessageW(hwnd(), CB_GETCURSEL, 0, 0)));
  } else if (code == CBN_EDITCHANGE) {
    const std::wstring text = WindowText(edit_);
    if (Utf8(text) != combo_.text()) {
      DWORD end = 0;
      SendMessageW(edit_, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&end));
      combo_.userEdit(Utf8(text), Utf8Offset(text, end));
    }
  }
}

std::pair<std::size_t, std::size_t> ComboBoxPeer::selection() const {
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(edit_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const std::wstring text = WindowText(edit_);
  const auto utf8Start = Utf8Offset(text, start);
  return {utf8Start, Utf8Offset(text, end) - utf8Start};
}

bool ComboBoxPeer::typed(wchar_t unit) {
  if (unit >= 0xD800 && unit <= 0xDBFF) {
    pendingHighSurrogate_ = unit;
    return true;
  }
  std::wstring character;
  if (unit >= 0xDC00 && unit <= 0xDFFF && pendingHighSurrogate_ != 0) {
    character += pendingHighSurrogate_;
  }
  pendingHighSurrogate_ = 0;
  character += unit;
  if (unit < L' ' || unit == 0x7F) {
    return false;
  }
  const auto [start, length] = selection();
  combo_.userTypeChar(Utf8(character), start, length);
  return true;
}

// Typed characters and Backspace go to the object, which completes and selects; the other edits
// (paste, cut, Delete) reach the native edit and come back as CBN_EDITCHANGE. The input method's
// characters (WM_IME_CHAR) are typed characters too. A right-click opens the form's menu, not
// the edit's own.
LRESULT CALLBACK ComboBoxPeer::EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* peer = static_cast<ComboBoxPeer*>(NativePeer::Of(GetParent(hwnd)));
  if (peer != nullptr && (message == WM_CHAR || message == WM_IME_CHAR)) {
    const auto unit = static_cast<wchar_t>(wParam);
    if (unit == VK_BACK) {
      const auto [start, length] = peer->selection();
      peer->combo_.userBackspace(start, length);
      return 0;
    }
    if (peer->typed(unit)) {
      return 0;
    }
  }
  if (peer != nullptr && message == WM_CONTEXTMENU) {
    return SendMessageW(GetParent(peer->hwnd()), message, wParam, lParam);
  }
  return CallOriginal(hwnd, message, wParam, lParam);
}

}  // namespace ui::win32
