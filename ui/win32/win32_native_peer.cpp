#include "ui/win32/win32_native_peer.h"

#include "ui/win32/win32_text.h"

namespace ui::win32 {

namespace {

constexpr const char* kPeerProperty = "VelmoraPeer";
constexpr const char* kOriginalProcProperty = "VelmoraOriginalProc";

}  // namespace

NativePeer::NativePeer(Control& control, HWND hwnd) : control_(control), hwnd_(hwnd) {
  SetPropA(hwnd, kPeerProperty, this);
}

NativePeer* NativePeer::Of(HWND hwnd) {
  return static_cast<NativePeer*>(GetPropA(hwnd, kPeerProperty));
}

void NativePeer::subclass(HWND hwnd, WNDPROC proc) {
  auto original = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc)));
  SetPropA(hwnd, kOriginalProcProperty, reinterpret_cast<HANDLE>(original));
}

LRESULT NativePeer::CallOriginal(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto original = reinterpret_cast<WNDPROC>(GetPropA(hwnd, kOriginalProcProperty));
  return CallWindowProcA(original, hwnd, message, wParam, lParam);
}

HWND CreateChild(const char* className, DWORD style, DWORD exStyle, const Control& control,
                 const ChildSetup& setup) {
  const Rect& r = control.bounds();
  const Scale& scale = setup.scale;
  HWND hwnd = CreateWindowExA(
      exStyle, className, ToAnsi(control.caption()).c_str(), WS_CHILD | WS_VISIBLE | style,
      scale(r.left), scale(r.top), scale(r.width), scale(r.height), setup.parent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(setup.id)), GetModuleHandleA(nullptr), nullptr);
  SendMessageA(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(setup.font), FALSE);
  return hwnd;
}

}  // namespace ui::win32
