/*
 * The main window's native side: a window of its own class, sized so its client area matches the
 * form's, owned by the application window, holding the controls' native windows. CreateWindowExW
 * passes this object along, Proc keeps it in GWLP_USERDATA from WM_NCCREATE on, and handle answers
 * the window's messages. Notifications and colour requests from children go to their NativePeer
 * found by window property; the cursor, context menu, activation, minimise and close go to the
 * Form. preTranslate runs on queued messages before dispatch, with shortcuts before dialog keys.
 * RegisterWindowClass must run before the first FormWindow is made, or CreateWindowExW finds no
 * class.
 */
#include "ui/win32/win32_form_window.h"

#include <map>
#include <string_view>
#include <utility>

#include "ui/application.h"
#include "ui/centring.h"
#include "ui/label.h"
#include "ui/win32/win32_control_peers.h"
#include "ui/win32/win32_text.h"

namespace ui::win32 {

namespace {

constexpr const wchar_t* kFormClass = L"VelmoraMainWindow";
// No WS_THICKFRAME or WS_MAXIMIZEBOX, so the user cannot resize it; WS_CLIPCHILDREN keeps the
// background erase off the children.
constexpr DWORD kFormStyle = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

// nullptr for the default cursor makes setCursorFor return false, leaving WM_SETCURSOR to default
// handling.
HCURSOR NativeCursor(Cursor cursor) {
  switch (cursor) {
    case Cursor::HandPoint:
      return LoadCursorA(nullptr, IDC_HAND);
    case Cursor::IBeam:
      return LoadCursorA(nullptr, IDC_IBEAM);
    case Cursor::Default:
      break;
  }
  return nullptr;
}

// GetKeyState sets the high bit while the key is down as of the message being handled, not at this
// instant.
bool KeyHeld(int virtualKey) {
  return (GetKeyState(virtualKey) & 0x8000) != 0;
}

// Callback for EnumThreadWindows: #32770 is the dialog class message boxes use; returning FALSE
// stops at the first match. Longer class names are cut to 15 characters and never compare equal.
BOOL CALLBACK FindBox(HWND hwnd, LPARAM data) {
  auto* search = reinterpret_cast<std::pair<HWND, HWND>*>(data);
  wchar_t className[16] = {};
  GetClassNameW(hwnd, className, 16);
  if (IsWindowVisible(hwnd) && GetWindow(hwnd, GW_OWNER) == search->first &&
      std::wstring_view(className) == L"#32770") {
    search->second = hwnd;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

HWND OpenMessageBox(HWND owner) {
  std::pair<HWND, HWND> search{owner, nullptr};
  EnumThreadWindows(GetCurrentThreadId(), &FindBox, reinterpret_cast<LPARAM>(&search));
  return search.second;
}

void BringForward(HWND form) {
  HWND box = OpenMessageBox(GetWindow(form, GW_OWNER));
  HWND front = box != nullptr ? box : form;
  SetWindowPos(front, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetForegroundWindow(front);
}

void FormWindow::RegisterWindowClass(HINSTANCE instance, HICON icon) {
  WNDCLASSW formClass{};
  formClass.lpfnWndProc = &FormWindow::Proc;
  formClass.hInstance = instance;
  formClass.hIcon = icon;
  formClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  // A colour number rather than a brush: the background follows a change of the colour scheme.
  formClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  formClass.lpszClassName = kFormClass;
  RegisterClassW(&formClass);
  PanelPeer::RegisterWindowClass(instance);
}

FormWindow::FormWindow(Form& form, HWND applicationWindow, HFONT font) : form_(form) {
  RECT frame{0, 0, form.clientWidth(), form.clientHeight()};
  AdjustWindowRectEx(&frame, kFormStyle, FALSE, 0);
  // this arrives as lpCreateParams in WM_NCCREATE; until CreateWindowExW returns, hwnd_ is still
  // nullptr, so Proc leaves the creation messages to DefWindowProcW.
  hwnd_ = CreateWindowExW(0, kFormClass, Wide(form.caption()).c_str(), kFormStyle, 0, 0,
                          frame.right - frame.left, frame.bottom - frame.top, applicationWindow,
                          nullptr, GetModuleHandleW(nullptr), this);
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

FormWindow::~FormWindow() {
  // The objects may be gone already; no notification reaches them from here on.
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
  DestroyWindow(hwnd_);
}

HWND FormWindow::controlWindow(const Control& control) const {
  auto found = windows_.find(&control);
  return found != windows_.end() ? found->second : nullptr;
}

void FormWindow::controlsAttached() {
  // The keyboard order: children in tab order first, those outside it after them.
  HWND previous = HWND_TOP;
  // Each window goes right after the previous one in the Z order, which dialog-key navigation
  // follows; the first goes to the top. Controls with no window or with a parent control are
  // skipped, so only the form's own children are ordered.
  for (Control* control : form_.controlsInTabOrder()) {
    HWND child = controlWindow(*control);
    if (child == nullptr || control->parent() != nullptr) {
      continue;
    }
    SetWindowPos(child, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    previous = child;
  }
}

Control* FormWindow::focusedControl() const {
  // IsChild accepts any descendant, so focus inside a panel counts too.
  HWND focus = GetFocus();
  if (focus == nullptr || !IsChild(hwnd_, focus)) {
    return nullptr;
  }
  // The focus may sit in a part of a control's window (the list's text part).
  NativePeer* peer = NativePeer::Of(focus);
  if (peer == nullptr) {
    peer = NativePeer::Of(GetParent(focus));
  }
  return peer != nullptr ? &peer->control() : nullptr;
}

void FormWindow::focus(Control& control) {
  if (HWND window = controlWindow(control)) {
    SetFocus(window);
  }
}

void FormWindow::shown() {
  // Only the first showing centres; later showings keep the place the user moved the window to.
  if (shown_) {
    return;
  }
  shown_ = true;
  RECT frame;
  GetWindowRect(hwnd_, &frame);
  const int left = CentredOffset(GetSystemMetrics(SM_CXSCREEN), frame.right - frame.left);
  const int top = CentredOffset(GetSystemMetrics(SM_CYSCREEN), frame.bottom - frame.top);
  SetWindowPos(hwnd_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  // The application window and its task-bar button appear with the first showing.
  HWND application = GetWindow(hwnd_, GW_OWNER);
  if (!IsWindowVisible(application) && form_.application().taskbarButtonVisible()) {
    // SW_SHOWNA shows the owner without activating it, so the form takes the activation next.
    ShowWindow(application, SW_SHOWNA);
  }
  ShowWindow(hwnd_, SW_SHOW);
  BringForward(hwnd_);
}

void FormWindow::hideWithApplication() {
  ShowWindow(hwnd_, SW_HIDE);
}

void FormWindow::showWithApplication() {
  if (!shown_) {
    return;
  }
  ShowWindow(hwnd_, SW_SHOW);
  BringForward(hwnd_);
}

bool FormWindow::preTranslate(MSG& message) {
  // IsChild lets messages for nested windows, such as a list's text part, through as well.
  const bool ours = message.hwnd == hwnd_ || IsChild(hwnd_, message.hwnd);
  if (!ours) {
    return false;
  }
  // Translating only the keys no shortcut used means a used key types no character either.
  if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) {
    ShortCut shortCut{static_cast<std::uint16_t>(message.wParam), KeyHeld(VK_SHIFT),
                      KeyHeld(VK_CONTROL), KeyHeld(VK_MENU)};
    if (form_.keyDown(shortCut)) {
      return true;
    }
  }
  // A nonzero result means IsDialogMessageW dispatched the message itself; true tells the caller
  // not to dispatch it again.
  return IsDialogMessageW(hwnd_, &message) != FALSE;
}

bool FormWindow::setCursorFor(HWND child) {
  // For WM_SETCURSOR, child is the window under the pointer.
  NativePeer* peer = NativePeer::Of(child);
  if (peer == nullptr) {
    return false;
  }
  HCURSOR cursor = NativeCursor(peer->control().shownCursor());
  if (cursor == nullptr) {
    return false;
  }
  SetCursor(cursor);
  return true;
}

LRESULT CALLBACK FormWindow::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* window = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // USERDATA is 0 for messages before WM_NCCREATE and after the destructor cleared it.
  if (window == nullptr || window->hwnd_ == nullptr) {
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  return window->handle(message, wParam, lParam);
}

LRESULT FormWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      // HIWORD(wParam) is the notification code; a sender with no peer is ignored and the message
      // still answers 0.
      if (NativePeer* peer = NativePeer::Of(reinterpret_cast<HWND>(lParam))) {
        peer->command(HIWORD(wParam));
      }
      return 0;
    }
    // Labels inside a panel reach here too, since the panel forwards this message with the label's
    // window unchanged.
    case WM_CTLCOLORSTATIC: {
      const NativePeer* peer = NativePeer::Of(reinterpret_cast<HWND>(lParam));
      if (peer == nullptr) {
        break;
      }
      return reinterpret_cast<LRESULT>(peer->colours(reinterpret_cast<HDC>(wParam)));
    }
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT && setCursorFor(reinterpret_cast<HWND>(wParam))) {
        return TRUE;
      }
      break;
    case WM_CONTEXTMENU: {
      // The short casts keep negative coordinates on screens left of or above the primary one.
      POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      // The menu key reports no place; the menu then opens at the pointer.
      if (lParam == -1) {
        GetCursorPos(&at);
      }
      form_.userContextMenu(at.x, at.y);
      return 0;
    }
    case WM_ACTIVATE:
      // Answering 0 without DefWindowProcW skips the default focus handling, so the form's own
      // restoring decides where the focus goes.
      if (LOWORD(wParam) == WA_INACTIVE) {
        form_.rememberFocus();
      } else {
        form_.restoreFocus();
      }
      return 0;
    case WM_SYSCOMMAND:
      // The application decides what a minimise does; the tray takes it.
      if ((wParam & 0xFFF0) == SC_MINIMIZE) {
        form_.application().systemCommand(static_cast<unsigned>(wParam));
        return 0;
      }
      break;
    case WM_CLOSE:
      // Not passed on: DefWindowProcW would destroy the window, and form_.close() decides instead.
      form_.close();
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

}  // namespace ui::win32
