/*
 * Checks "Restaurar" from the tray icon's menu from outside, waiting up to kStepDeadlineMs for
 * each state. The first check puts a screen-sized popup of the probe's own in the foreground. It
 * then expects the program's window to be in the foreground, above the popup in z-order, with the
 * focus back on the given control. The second check expects an open box to stay in the foreground
 * and above the main window, while the main window stays disabled.
 */
#include "tests/windows/program/restore_checks.h"

#include <gtest/gtest.h>

namespace probe {

namespace {

// Whether upper lies above lower among the top-level windows.
bool Above(HWND upper, HWND lower) {
  // GW_HWNDNEXT walks down the z-order, so meeting lower after upper means upper is higher. If
  // lower never turns up, the answer is false.
  for (HWND next = GetWindow(upper, GW_HWNDNEXT); next != nullptr;
       next = GetWindow(next, GW_HWNDNEXT)) {
    if (next == lower) {
      return true;
    }
  }
  return false;
}

// A window of the probe's own over the whole screen, active, as another program's would be.
class CoveringWindow {
 public:
  // The "STATIC" class is already registered, so no window procedure is needed. WS_VISIBLE shows
  // the window at once.
  CoveringWindow()
      : hwnd_(CreateWindowExA(0, "STATIC", "cover", WS_POPUP | WS_VISIBLE, 0, 0,
                              GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr,
                              nullptr, GetModuleHandleA(nullptr), nullptr)) {}
  // The window is destroyed when the check returns, including when a failed ASSERT returns early.
  ~CoveringWindow() { DestroyWindow(hwnd_); }
  CoveringWindow(const CoveringWindow&) = delete;
  CoveringWindow& operator=(const CoveringWindow&) = delete;
  HWND hwnd() const { return hwnd_; }

 private:
  HWND hwnd_;
};

}  // namespace

void CheckRestoreOverACoveringWindow(const Program& program, HWND focusControl) {
  const CoveringWindow cover;
  SetForegroundWindow(cover.hwnd());
  SetFocus(cover.hwnd());
  // Without this confirmation, the check could pass while the program already held the foreground.
  ASSERT_TRUE(program.wait(kStepDeadlineMs, [&] { return GetForegroundWindow() == cover.hwnd(); }))
      << "the covering window takes the foreground";
  ASSERT_TRUE(ChooseFromTrayMenu(program, 'r')) << "the icon's menu chooses \"Restaurar\"";
  const bool inFront = program.wait(kStepDeadlineMs, [&] {
    return program.onScreen() && GetForegroundWindow() == program.form &&
           Above(program.form, cover.hwnd());
  });
  EXPECT_TRUE(inFront) << "\"Restaurar\" brings the window in front of the covering one; "
                       << "foreground " << GetForegroundWindow() << ", window " << program.form;
  // The focus is awaited after the foreground check, so each failure is reported with its own
  // message.
  const bool focused =
      program.wait(kStepDeadlineMs, [&] { return program.focus() == focusControl; });
  EXPECT_TRUE(focused) << "the focus is back on the control that had it; it is on "
                       << program.focus() << ", not " << focusControl;
}

void CheckBoxInFrontAfterRestore(const Program& program, HWND box) {
  ASSERT_TRUE(ChooseFromTrayMenu(program, 'r')) << "the icon's menu chooses \"Restaurar\"";
  const bool boxInFront = program.wait(kStepDeadlineMs, [&] {
    // When the main window is hidden, as in a minimised start, only the box's visibility and
    // foreground are checked.
    return IsWindowVisible(box) && (!IsWindowVisible(program.form) || Above(box, program.form)) &&
           GetForegroundWindow() == box;
  });
  EXPECT_TRUE(boxInFront) << "the box stays in front of the disabled window, with the focus; "
                          << "foreground " << GetForegroundWindow() << ", box " << box;
  EXPECT_FALSE(IsWindowEnabled(program.form)) << "the window stays disabled while the box is open";
}

}  // namespace probe
