// The table of user actions against the Win32 front end's real native windows: the driver
// queues the messages that the system would queue for the mouse and the keyboard and lets the
// backend's own loop handle them, so that every key passes the window's shortcut check and the
// dialog keys before it reaches a control, as on a user's desktop.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/frontend/user_action_table.h"
#include "tests/windows/code_page_names.h"
#include "ui/win32/win32_backend.h"
#include "ui/win32/win32_native_peer.h"

namespace {

HWND WindowOf(const ui::Control& control) {
  auto* peer = dynamic_cast<ui::win32::NativePeer*>(control.peer());
  return peer != nullptr ? peer->hwnd() : nullptr;
}

std::wstring WideWindowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::string WindowText(HWND window) {
  return velmora_test::Utf8(WideWindowText(window));
}

// The key-message parameter: one press, the key's scan code, whether Alt is held, and for a
// release that the key was down and is going up.
LPARAM KeyParameter(WORD virtualKey, bool altHeld, bool release) {
  LPARAM parameter = 1 | (static_cast<LPARAM>(MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC)) << 16);
  if (altHeld) {
    parameter |= LPARAM{1} << 29;
  }
  if (release) {
    parameter |= (LPARAM{1} << 30) | (LPARAM{1} << 31);
  }
  return parameter;
}

class Win32UserDriver : public frontend_test::UserDriver {
 public:
  explicit Win32UserDriver(ui::win32::Win32Backend& backend) : backend_(backend) { handleQueue(); }
  ~Win32UserDriver() override { setHeld({}); }

  void click(ui::Control& control) override {
    const Target target = targetOf(control);
    post(target.window, WM_LBUTTONDOWN, MK_LBUTTON, target.at);
    post(target.window, WM_LBUTTONUP, 0, target.at);
  }

  void doubleClick(ui::Control& control) override {
    const Target target = targetOf(control);
    // The system makes the second press a double-click only for a class that asks for one.
    const bool classTakesDoubleClicks =
        (GetClassLongPtrA(target.window, GCL_STYLE) & CS_DBLCLKS) != 0;
    post(target.window, WM_LBUTTONDOWN, MK_LBUTTON, target.at);
    post(target.window, WM_LBUTTONUP, 0, target.at);
    post(target.window, classTakesDoubleClicks ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, MK_LBUTTON,
         target.at);
    post(target.window, WM_LBUTTONUP, 0, target.at);
  }

  void focus(ui::Control& control) override {
    SetFocus(WindowOf(control));
    handleQueue();
  }

  // An ANSI window gets each typed character in the system's code page, one WM_CHAR per byte.
  void type(const std::string& text) override {
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                        length);
    for (wchar_t character : wide) {
      char bytes[4] = {};
      const int count =
          WideCharToMultiByte(CP_ACP, 0, &character, 1, bytes, sizeof bytes, nullptr, nullptr);
      for (int i = 0; i < count; ++i) {
        post(keyboardTarget(), WM_CHAR, static_cast<unsigned char>(bytes[i]), 1);
      }
    }
  }

  // The modifiers go down one by one, as a user's fingers press them, then the key goes down
  // and up (the loop's TranslateMessage makes its character), then the modifiers come up. The
  // keyboard state follows each step, since the window reads it with GetKeyState.
  void press(const ui::ShortCut& key) override {
    std::vector<WORD> held;
    const auto hold = [&](WORD virtualKey) {
      const bool altHeld = std::find(held.begin(), held.end(), VK_MENU) != held.end();
      held.push_back(virtualKey);
      setHeld(held);
      post(keyboardTarget(), virtualKey == VK_MENU || altHeld ? WM_SYSKEYDOWN : WM_KEYDOWN,
           virtualKey, KeyParameter(virtualKey, virtualKey == VK_MENU || altHeld, false));
    };
    if (key.shift) {
      hold(VK_SHIFT);
    }
    if (key.ctrl) {
      hold(VK_CONTROL);
    }
    if (key.alt) {
      hold(VK_MENU);
    }
    // With Ctrl down as well, Alt makes no system key.
    const bool system = key.alt && !key.ctrl;
    post(keyboardTarget(), system ? WM_SYSKEYDOWN : WM_KEYDOWN, key.key,
         KeyParameter(key.key, key.alt, false));
    post(keyboardTarget(), system ? WM_SYSKEYUP : WM_KEYUP, key.key,
         KeyParameter(key.key, key.alt, true));
    // Another key went down in between, so Alt comes up as a plain key.
    while (!held.empty()) {
      const WORD virtualKey = held.back();
      held.pop_back();
      setHeld(held);
      post(keyboardTarget(), WM_KEYUP, virtualKey, KeyParameter(virtualKey, false, true));
    }
  }

  void dropDown(ui::ComboBox& box) override {
    SendMessageA(WindowOf(box), CB_SHOWDROPDOWN, TRUE, 0);
    handleQueue();
  }

  void pick(ui::ComboBox& box, int index) override {
    if (!droppedDown(box)) {
      dropDown(box);
    }
    HWND list = partsOf(box).hwndList;
    RECT row{};
    SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&row));
    const LPARAM at = MAKELPARAM((row.left + row.right) / 2, (row.top + row.bottom) / 2);
    post(list, WM_MOUSEMOVE, 0, at);
    post(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    post(list, WM_LBUTTONUP, 0, at);
  }

  bool droppedDown(ui::ComboBox& box) override {
    return SendMessageA(WindowOf(box), CB_GETDROPPEDSTATE, 0, 0) != FALSE;
  }

  std::string shownText(ui::ComboBox& box) override { return WindowText(partsOf(box).hwndItem); }

  std::pair<std::size_t, std::size_t> shownSelection(ui::ComboBox& box) override {
    HWND edit = partsOf(box).hwndItem;
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const std::wstring wide = WideWindowText(edit);
    const std::size_t utf8Start = velmora_test::Utf8(wide.substr(0, start)).size();
    return {utf8Start, velmora_test::Utf8(wide.substr(0, end)).size() - utf8Start};
  }

  std::string shownText(ui::Edit& edit) override { return WindowText(WindowOf(edit)); }

  bool shownChecked(ui::CheckBox& box) override {
    return SendMessageA(WindowOf(box), BM_GETCHECK, 0, 0) == BST_CHECKED;
  }

 private:
  struct Target {
    HWND window;
    LPARAM at;
  };

  // The window the system would send a click near the control's left edge to, and the point in
  // that window's client area.
  static Target targetOf(const ui::Control& control) {
    RECT frame{};
    GetWindowRect(WindowOf(control), &frame);
    POINT at{frame.left + std::min(8L, (frame.right - frame.left) / 2),
             frame.top + (frame.bottom - frame.top) / 2};
    HWND window = WindowFromPoint(at);
    ScreenToClient(window, &at);
    return {window, MAKELPARAM(at.x, at.y)};
  }

  static COMBOBOXINFO partsOf(const ui::ComboBox& box) {
    COMBOBOXINFO parts{};
    parts.cbSize = sizeof parts;
    GetComboBoxInfo(WindowOf(box), &parts);
    return parts;
  }

  // Keys go to the window with the keyboard focus, or to the active window when none has it.
  static HWND keyboardTarget() {
    HWND focus = GetFocus();
    return focus != nullptr ? focus : GetActiveWindow();
  }

  static void setHeld(const std::vector<WORD>& held) {
    BYTE state[256] = {};
    for (WORD virtualKey : held) {
      state[virtualKey] = 0x80;
      // The left-hand key of each pair, as a keyboard reports it.
      if (virtualKey == VK_SHIFT) {
        state[VK_LSHIFT] = 0x80;
      } else if (virtualKey == VK_CONTROL) {
        state[VK_LCONTROL] = 0x80;
      } else if (virtualKey == VK_MENU) {
        state[VK_LMENU] = 0x80;
      }
    }
    SetKeyboardState(state);
  }

  // Queues one message and lets the backend's loop handle it and all that it queues in turn:
  // the quit message comes out only once no other queued message is left.
  void post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    PostMessageA(window, message, wParam, lParam);
    handleQueue();
  }

  void handleQueue() {
    PostQuitMessage(0);
    backend_.runEventLoop();
  }

  ui::win32::Win32Backend& backend_;
};

class Win32UserActions : public ::testing::TestWithParam<frontend_test::UserActionRow> {
 protected:
  ui::win32::Win32Backend backend;
  frontend_test::ActionForm actionForm{backend};
  Win32UserDriver driver{backend};
};

TEST_P(Win32UserActions, TheObjectsShowWhatTheUserDid) {
  frontend_test::RunUserActionRow(GetParam(), actionForm, driver);
}

INSTANTIATE_TEST_SUITE_P(Table, Win32UserActions,
                         ::testing::ValuesIn(frontend_test::UserActionRows()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
