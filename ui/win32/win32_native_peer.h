// The base of the peers of native child windows: the window, the control it mirrors, and the
// notifications its parent passes on. Internal to the Win32 front end.
#pragma once

#include <windows.h>

#include "ui/control.h"

namespace ui::win32 {

class NativePeer : public Peer {
 public:
  NativePeer(Control& control, HWND hwnd);

  Control& control() const { return control_; }
  HWND hwnd() const { return hwnd_; }

  // A notification code the parent received from this window in WM_COMMAND.
  virtual void command(WORD code) { (void)code; }

  // The peer of one of our native windows, or nullptr for any other window.
  static NativePeer* Of(HWND hwnd);

 protected:
  // Routes the window's messages through proc first; proc passes on with callOriginal.
  void subclass(HWND hwnd, WNDPROC proc);
  static LRESULT CallOriginal(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  Control& control_;
  HWND hwnd_;
};

// Creates a child window at the control's place inside parent, in the given font.
HWND CreateChild(const char* className, DWORD style, DWORD exStyle, const Control& control,
                 HWND parent, int id, HFONT font);

}  // namespace ui::win32
