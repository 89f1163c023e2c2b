#include "ui/win32/win32_form_window.h"

#include <map>

#include "ui/application.h"
#include "ui/centring.h"
#include "ui/form1_description.h"
#include "ui/label.h"
#include "ui/win32/win32_control_peers.h"
#include "ui/win32/win32_text.h"

namespace ui::win32 {

namespace {

constexpr const char* kFormClass = "VelmoraMainWindow";
constexpr DWORD kFormStyle = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr int kDesignPixelsPerInch = 96;
// Control identifiers start above IDOK and IDCANCEL, which the dialog keys send.
constexpr int kFirstControlId = 100;

HFONT CreateFormFont() {
  HDC screen = GetDC(nullptr);
  const int height = -MulDiv(kFormFontPoints, GetDeviceCaps(screen, LOGPIXELSY), 72);
  ReleaseDC(nullptr, screen);
  return CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, kFormFontName);
}

// The font keeps its 8 points at any resolution; away from 96 pixels per inch its text height
// may no longer be the design's, and the window's places and sizes then follow it.
Scale ScaleFor(HFONT font) {
  HDC screen = GetDC(nullptr);
  Scale scale;
  if (GetDeviceCaps(screen, LOGPIXELSY) != kDesignPixelsPerInch) {
    HGDIOBJ old = SelectObject(screen, font);
    TEXTMETRICA metrics{};
    GetTextMetricsA(screen, &metrics);
    SelectObject(screen, old);
    scale.textHeight = metrics.tmHeight;
  }
  ReleaseDC(nullptr, screen);
  return scale;
}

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

// A label without a cursor of its own shows its holder's.
Cursor EffectiveCursor(const Control& control) {
  const Control* item = &control;
  while (item->cursor() == Cursor::Default && dynamic_cast<const Label*>(item) != nullptr &&
         item->parent() != nullptr) {
    item = item->parent();
  }
  return item->cursor();
}

bool KeyHeld(int virtualKey) {
  return (GetKeyState(virtualKey) & 0x8000) != 0;
}

// A transparent label shows what its holder paints there: the holder paints itself into the
// label's drawing, shifted to the label's place, before the label draws its text over it.
void PaintHolderBehind(HWND child, HDC dc) {
  HWND holder = GetParent(child);
  POINT place{0, 0};
  MapWindowPoints(child, holder, &place, 1);
  POINT origin;
  OffsetViewportOrgEx(dc, -place.x, -place.y, &origin);
  SendMessageA(holder, WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_ERASEBKGND | PRF_CLIENT);
  SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
}

// Labels and check boxes draw their text in the system's text colour, or in a label's own
// colour (black, the toolkit's default, means none), on the window's background or, for a
// transparent label, on its holder.
HBRUSH StaticColours(HDC dc, HWND child) {
  NativePeer* peer = NativePeer::Of(child);
  auto* label = peer != nullptr ? dynamic_cast<Label*>(&peer->control()) : nullptr;
  const Color own = label != nullptr ? label->fontColor() : Color{};
  SetTextColor(dc,
               own != Color{} ? RGB(own.red, own.green, own.blue) : GetSysColor(COLOR_WINDOWTEXT));
  if (label != nullptr && label->transparent()) {
    PaintHolderBehind(child, dc);
    SetBkMode(dc, TRANSPARENT);
    return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  }
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  return GetSysColorBrush(COLOR_BTNFACE);
}

}  // namespace

void FormWindow::RegisterWindowClass(HINSTANCE instance, HICON icon) {
  WNDCLASSA formClass{};
  formClass.lpfnWndProc = &FormWindow::Proc;
  formClass.hInstance = instance;
  formClass.hIcon = icon;
  formClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  // A colour number rather than a brush: the background follows a change of the colour scheme.
  formClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  formClass.lpszClassName = kFormClass;
  RegisterClassA(&formClass);
  RegisterPanelClass(instance);
}

FormWindow::FormWindow(Form& form, HWND applicationWindow)
    : form_(form), font_(CreateFormFont()), scale_(ScaleFor(font_)) {
  RECT frame{0, 0, scale_(form.clientWidth()), scale_(form.clientHeight())};
  AdjustWindowRectEx(&frame, kFormStyle, FALSE, 0);
  hwnd_ = CreateWindowExA(0, kFormClass, ToAnsi(form.caption()).c_str(), kFormStyle, 0, 0,
                          frame.right - frame.left, frame.bottom - frame.top, applicationWindow,
                          nullptr, GetModuleHandleA(nullptr), this);
  createControls();
}

FormWindow::~FormWindow() {
  // The objects may be gone already; no notification reaches them from here on.
  SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
  DestroyWindow(hwnd_);
  DeleteObject(font_);
}

void FormWindow::createControls() {
  std::map<const Control*, HWND> windows;
  int id = kFirstControlId;
  for (Control* control : form_.controls()) {
    HWND parent = control->parent() != nullptr ? windows[control->parent()] : hwnd_;
    auto peer = CreateControlPeer(*control, {parent, id++, font_, scale_});
    if (peer == nullptr) {
      continue;
    }
    windows[control] = peer->hwnd();
    control->setPeer(peer.get());
    peers_.push_back(std::move(peer));
  }
  // The keyboard order: children in tab order first, those outside it after them.
  HWND previous = HWND_TOP;
  for (Control* control : form_.controlsInTabOrder()) {
    HWND child = windows[control];
    if (child == nullptr || control->parent() != nullptr) {
      continue;
    }
    SetWindowPos(child, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    previous = child;
    if (firstTabStop_ == nullptr && control->tabStop()) {
      firstTabStop_ = child;
    }
  }
}

void FormWindow::update() {
  if (!form_.visible() || shown_) {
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
    ShowWindow(application, SW_SHOWNA);
  }
  ShowWindow(hwnd_, SW_SHOW);
  SetForegroundWindow(hwnd_);
}

void FormWindow::hideWithApplication() {
  rememberFocus();
  ShowWindow(hwnd_, SW_HIDE);
}

void FormWindow::showWithApplication() {
  if (!shown_) {
    return;
  }
  ShowWindow(hwnd_, SW_SHOW);
  SetForegroundWindow(hwnd_);
  restoreFocus();
}

void FormWindow::rememberFocus() {
  HWND focus = GetFocus();
  if (focus != nullptr && IsChild(hwnd_, focus)) {
    focus_ = focus;
  }
}

void FormWindow::restoreFocus() {
  HWND target = focus_ != nullptr && IsWindow(focus_) ? focus_ : firstTabStop_;
  if (target != nullptr) {
    SetFocus(target);
  }
}

bool FormWindow::preTranslate(MSG& message) {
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
  return IsDialogMessageA(hwnd_, &message) != FALSE;
}

bool FormWindow::setCursorFor(HWND child) {
  NativePeer* peer = NativePeer::Of(child);
  if (peer == nullptr) {
    return false;
  }
  HCURSOR cursor = NativeCursor(EffectiveCursor(peer->control()));
  if (cursor == nullptr) {
    return false;
  }
  SetCursor(cursor);
  return true;
}

LRESULT CALLBACK FormWindow::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* window = reinterpret_cast<FormWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (window == nullptr || window->hwnd_ == nullptr) {
    return DefWindowProcA(hwnd, message, wParam, lParam);
  }
  return window->handle(message, wParam, lParam);
}

LRESULT FormWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      if (NativePeer* peer = NativePeer::Of(reinterpret_cast<HWND>(lParam))) {
        peer->command(HIWORD(wParam));
      }
      return 0;
    }
    case WM_CTLCOLORSTATIC:
      return reinterpret_cast<LRESULT>(
          StaticColours(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)));
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT && setCursorFor(reinterpret_cast<HWND>(wParam))) {
        return TRUE;
      }
      break;
    case WM_CONTEXTMENU: {
      POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      // The menu key reports no place; the menu then opens at the pointer.
      if (lParam == -1) {
        GetCursorPos(&at);
      }
      form_.userContextMenu(at.x, at.y);
      return 0;
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        rememberFocus();
      } else {
        restoreFocus();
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
      form_.close();
      return 0;
    default:
      break;
  }
  return DefWindowProcA(hwnd_, message, wParam, lParam);
}

}  // namespace ui::win32
