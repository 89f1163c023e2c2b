#include "ui/win32/win32_combo_box_peer.h"

#include <string>
#include <vector>

#include "ui/win32/win32_text.h"

namespace ui::win32 {

namespace {

class ComboBoxPeer : public NativePeer {
 public:
  ComboBoxPeer(ComboBox& combo, HWND hwnd, int rowHeight) : NativePeer(combo, hwnd), combo_(combo) {
    SendMessageA(hwnd, CB_SETITEMHEIGHT, 0, rowHeight);
    // No length limit: 0 lifts the text part's default one.
    SendMessageA(hwnd, CB_LIMITTEXT, 0, 0);
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    GetComboBoxInfo(hwnd, &info);
    edit_ = info.hwndItem;
    subclass(edit_, &EditProc);
    update();
  }

  void update() override {
    updating_ = true;
    if (shownItems_ != combo_.items()) {
      SendMessageA(hwnd(), CB_RESETCONTENT, 0, 0);
      for (const std::string& item : combo_.items()) {
        SendMessageA(hwnd(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ToAnsi(item).c_str()));
      }
      shownItems_ = combo_.items();
    }
    // Selecting an entry rewrites the text part, so the text and its selection come after.
    SendMessageA(hwnd(), CB_SETCURSEL, static_cast<WPARAM>(combo_.itemIndex()), 0);
    const std::string text = ToAnsi(combo_.text());
    if (editText() != text) {
      SetWindowTextA(edit_, text.c_str());
    }
    const auto start = AnsiOffset(combo_.text(), combo_.selStart());
    const auto end = AnsiOffset(combo_.text(), combo_.selStart() + combo_.selLength());
    SendMessageA(edit_, EM_SETSEL, start, end);
    updating_ = false;
  }

  void command(WORD code) override {
    if (updating_) {
      return;
    }
    if (code == CBN_SELCHANGE) {
      combo_.userPick(static_cast<int>(SendMessageA(hwnd(), CB_GETCURSEL, 0, 0)));
    } else if (code == CBN_EDITCHANGE) {
      const std::string text = editText();
      if (FromAnsi(text) != combo_.text()) {
        DWORD end = 0;
        SendMessageA(edit_, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&end));
        combo_.userEdit(FromAnsi(text), Utf8Offset(text, end));
      }
    }
  }

 private:
  std::string editText() const {
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(edit_)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowTextA(edit_, text.data(), text.size())));
    return text;
  }

  // The selection of the text part, as UTF-8 byte offsets.
  std::pair<std::size_t, std::size_t> selection() const {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageA(edit_, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    const std::string text = editText();
    const auto utf8Start = Utf8Offset(text, start);
    return {utf8Start, Utf8Offset(text, end) - utf8Start};
  }

  // Typed characters and Backspace go to the object, which completes and selects; the other
  // edits (paste, cut, Delete) reach the native edit and come back as CBN_EDITCHANGE. A
  // right-click opens the form's menu, not the edit's own.
  static LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* peer = static_cast<ComboBoxPeer*>(NativePeer::Of(GetParent(hwnd)));
    if (peer != nullptr && message == WM_CHAR) {
      const auto c = static_cast<unsigned char>(wParam);
      if (c == VK_BACK) {
        const auto [start, length] = peer->selection();
        peer->combo_.userBackspace(start, length);
        return 0;
      }
      // Letters beyond ASCII take more than one byte in the object's text; they are typed
      // natively and reach the object as an edit.
      if (c >= ' ' && c < 0x7F) {
        const auto [start, length] = peer->selection();
        peer->combo_.userTypeChar(static_cast<char>(c), start, length);
        return 0;
      }
    }
    if (peer != nullptr && message == WM_CONTEXTMENU) {
      return SendMessageA(GetParent(peer->hwnd()), message, wParam, lParam);
    }
    return CallOriginal(hwnd, message, wParam, lParam);
  }

  ComboBox& combo_;
  HWND edit_ = nullptr;
  std::vector<std::string> shownItems_;
  bool updating_ = false;
};

}  // namespace

std::unique_ptr<NativePeer> CreateComboBoxPeer(ComboBox& combo, const ChildSetup& setup) {
  HWND hwnd = CreateChild("COMBOBOX", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, 0,
                          combo, setup);
  // A drop-down list's window height covers the dropped list as well.
  const Scale& scale = setup.scale;
  SetWindowPos(hwnd, nullptr, 0, 0, scale(combo.bounds().width),
               scale(combo.bounds().height + combo.dropDownCount() * combo.itemHeight() + 2),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The closed box is as high as its text field, which the system sizes to the font, and its
  // border; the field takes what the stored height leaves. The border is measured with the field
  // set once, since Wine reads back a field height other than the one it was set to.
  auto closedHeight = [hwnd] {
    RECT closed{};
    GetWindowRect(hwnd, &closed);
    return static_cast<int>(closed.bottom - closed.top);
  };
  const auto field =
      static_cast<int>(SendMessageA(hwnd, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
  SendMessageA(hwnd, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
  const int border = closedHeight() - field;
  SendMessageA(hwnd, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1),
               scale(combo.bounds().height) - border);
  return std::make_unique<ComboBoxPeer>(combo, hwnd, scale(combo.itemHeight()));
}

}  // namespace ui::win32
