// The main window: a fixed-size captioned window owned by the application window, so that it
// has no task-bar button of its own; the controls' native windows go inside it. Internal to the
// Win32 front end.
//
// Implements ui::FormPeer: shown (centred at the first showing), controlsAttached (the keyboard
// order), focusedControl and focus; and for the backend the hiding and showing with the
// application, the shortcuts and dialog keys of queued messages, and the open message box kept
// in front of its disabled owner.
#pragma once

#include <windows.h>

#include <map>

#include "ui/form.h"

namespace ui::win32 {

// The program's message box that owner owns and that is on show, or nullptr.
HWND OpenMessageBox(HWND owner);
// Brings the main window form in front with the focus, or the program's message box that is
// open over it (owned by form's owner): the box is never left behind its disabled owner.
void BringForward(HWND form);

class FormWindow : public FormPeer {
 public:
  FormWindow(Form& form, HWND applicationWindow, HFONT font);
  ~FormWindow() override;
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  HWND hwnd() const { return hwnd_; }
  Form& form() const { return form_; }
  // The native window that mirrors control.
  void addControlWindow(const Control& control, HWND window) { windows_[&control] = window; }
  HWND controlWindow(const Control& control) const;

  // The first showing centres the window on the primary screen.
  void shown() override;
  void controlsAttached() override;
  Control* focusedControl() const override;
  void focus(Control& control) override;

  // Hides the window with the minimised application.
  void hideWithApplication();
  // Brings the window back in front.
  void showWithApplication();

  // Handles a queued message before it is dispatched: popup-menu shortcuts and the keyboard
  // order. True when the message is used up.
  bool preTranslate(MSG& message);

  static void RegisterWindowClass(HINSTANCE instance, HICON icon);

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
  bool setCursorFor(HWND child);

  Form& form_;
  HWND hwnd_ = nullptr;
  bool shown_ = false;
  std::map<const Control*, HWND> windows_;
};

}  // namespace ui::win32
