// The main window: a fixed-size captioned window owned by the application window, so that it
// has no task-bar button of its own, with a native child window per control. Internal to the
// Win32 front end.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "ui/form.h"
#include "ui/win32/win32_native_peer.h"

namespace ui::win32 {

class FormWindow : public Peer {
 public:
  FormWindow(Form& form, HWND applicationWindow);
  ~FormWindow() override;
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  HWND hwnd() const { return hwnd_; }

  // The form became visible: the first showing centres the window on the primary screen.
  void update() override;
  bool shown() const { return shown_; }

  // Hides the window with the minimised application, keeping the focused control in mind.
  void hideWithApplication();
  // Brings the window back in front with the focus where it was.
  void showWithApplication();

  // Handles a queued message before it is dispatched: popup-menu shortcuts and the keyboard
  // order. True when the message is used up.
  bool preTranslate(MSG& message);

  static void RegisterWindowClass(HINSTANCE instance, HICON icon);

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
  void createControls();
  bool setCursorFor(HWND child);
  void rememberFocus();
  void restoreFocus();

  Form& form_;
  HWND hwnd_ = nullptr;
  HFONT font_ = nullptr;
  Scale scale_;
  HWND focus_ = nullptr;
  HWND firstTabStop_ = nullptr;
  bool shown_ = false;
  std::vector<std::unique_ptr<NativePeer>> peers_;
};

}  // namespace ui::win32
