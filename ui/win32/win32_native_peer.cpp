#include "ui/win32/win32_native_peer.h"

#include "ui/win32/win32_text.h"

namespace ui::win32 {

namespace {

constexpr const wchar_t* kPeerProperty = L"VelmoraPeer";
constexpr const wchar_t* kOriginalProcProperty = L"VelmoraOriginalProc";

// The window that is handing the focus back as it arrives; windows live on the one UI thread.
HWND handingFocusBack = nullptr;

}  // namespace

NativePeer::NativePeer(Control& control, const wchar_t* className, DWORD style, DWORD exStyle,
                       HWND parent, int id, HFONT font)
    : control_(control) {
  const Rect& r = control.bounds();
  hwnd_ = CreateWindowExW(exStyle, className, Wide(control.caption()).c_str(),
                          WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.width, r.height, parent,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                          GetModuleHandleW(nullptr), nullptr);
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  SetPropW(hwnd_, kPeerProperty, this);
  Subclass(hwnd_, &RuleProc);
}

HBRUSH NativePeer::colours(HDC dc) const {
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  return GetSysColorBrush(COLOR_BTNFACE);
}

NativePeer* NativePeer::Of(HWND hwnd) {
  return static_cast<NativePeer*>(GetPropW(hwnd, kPeerProperty));
}

void NativePeer::Subclass(HWND hwnd, WNDPROC proc) {
  auto original = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc)));
  SetPropW(hwnd, kOriginalProcProperty, reinterpret_cast<HANDLE>(original));
}

LRESULT NativePeer::CallOriginal(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto original = reinterpret_cast<WNDPROC>(GetPropW(hwnd, kOriginalProcProperty));
  return CallWindowProcW(original, hwnd, message, wParam, lParam);
}

LRESULT CALLBACK NativePeer::RuleProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const NativePeer* peer = Of(hwnd);
  if (peer != nullptr) {
    const Control& control = peer->control();
    // A control that takes no focus hands it straight back to whoever had it. Its own window
    // procedure never learns of the focus, so it must not hear of the loss either: a button
    // that did would let go of the mouse it has just captured, and its click would be lost.
    if (message == WM_SETFOCUS && !control.canFocus()) {
      HWND previous = reinterpret_cast<HWND>(wParam);
      if (previous != nullptr && IsWindow(previous)) {
        handingFocusBack = hwnd;
        SetFocus(previous);
        handingFocusBack = nullptr;
      }
      return 0;
    }
    if (message == WM_KILLFOCUS && hwnd == handingFocusBack) {
      return 0;
    }
    // The second press of a double-click presses again, so that its release clicks again.
    if (message == WM_LBUTTONDBLCLK && control.doubleClickClicksAgain()) {
      return CallOriginal(hwnd, WM_LBUTTONDOWN, wParam, lParam);
    }
  }
  return CallOriginal(hwnd, message, wParam, lParam);
}

}  // namespace ui::win32
