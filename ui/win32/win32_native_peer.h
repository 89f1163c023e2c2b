// The base of the peers of native child windows: the window, the control it mirrors, and the
// notifications its parent passes on. Internal to the Win32 front end.
//
// Implements, for every control, the rules of ui::Control that the native window must obey: the
// focus a control refuses, the double-click that clicks again.
#pragma once

#include <windows.h>

#include "ui/control.h"

namespace ui::win32 {

class NativePeer {
 public:
  // Makes the control's child window at its place in parent, in font, and routes its messages
  // through the rules every control obeys (the focus it refuses, the double-click it counts).
  NativePeer(Control& control, const wchar_t* className, DWORD style, DWORD exStyle, HWND parent,
             int id, HFONT font);
  virtual ~NativePeer() = default;
  NativePeer(const NativePeer&) = delete;
  NativePeer& operator=(const NativePeer&) = delete;

  Control& control() const { return control_; }
  HWND hwnd() const { return hwnd_; }

  // A notification code the parent received from this window in WM_COMMAND.
  virtual void command(WORD code) { (void)code; }
  // Sets up dc for the window's text (WM_CTLCOLORSTATIC) and returns its background brush: the
  // system's text colour on the window's background.
  virtual HBRUSH colours(HDC dc) const;

  // The peer of one of our native windows, or nullptr for any other window.
  static NativePeer* Of(HWND hwnd);

 protected:
  // Routes a window's messages through proc first; proc passes on with CallOriginal.
  static void Subclass(HWND hwnd, WNDPROC proc);
  static LRESULT CallOriginal(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  static LRESULT CALLBACK RuleProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  Control& control_;
  HWND hwnd_;
};

}  // namespace ui::win32
