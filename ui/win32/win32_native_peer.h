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

// The text height, in pixels, of the form's font at the 96 pixels per inch it was designed at.
constexpr int kDesignTextHeight = 13;

// How the stored places and sizes become native ones: at another resolution, where the font's
// text height differs from the design's, all of them follow the ratio of the two heights.
struct Scale {
  int textHeight = kDesignTextHeight;
  int operator()(int value) const { return MulDiv(value, textHeight, kDesignTextHeight); }
};

// Where a control's native window goes: its parent window, identifier, font and scale.
struct ChildSetup {
  HWND parent = nullptr;
  int id = 0;
  HFONT font = nullptr;
  Scale scale;
};

// Creates a child window at the control's scaled place, in the setup's font.
HWND CreateChild(const char* className, DWORD style, DWORD exStyle, const Control& control,
                 const ChildSetup& setup);

}  // namespace ui::win32
