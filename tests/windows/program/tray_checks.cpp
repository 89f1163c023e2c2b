#include "tests/windows/program/tray_checks.h"

#include <gtest/gtest.h>
#include <shellapi.h>

namespace probe {

namespace {

// The program's one icon: its tray window's, number 1.
NOTIFYICONDATAA ProgramIcon(const Program& program) {
  NOTIFYICONDATAA icon{};
  icon.cbSize = sizeof icon;
  icon.hWnd = program.tray;
  icon.uID = 1;
  return icon;
}

// The shell modifies only an icon it holds; asked to change nothing, it only says whether it
// holds it.
bool IconHeld(const Program& program) {
  NOTIFYICONDATAA icon = ProgramIcon(program);
  return Shell_NotifyIconA(NIM_MODIFY, &icon) != FALSE;
}

}  // namespace

void CheckIconBackAfterTaskbarCreated(const Program& program) {
  ASSERT_TRUE(IconHeld(program)) << "the icon is in the notification area";
  NOTIFYICONDATAA icon = ProgramIcon(program);
  ASSERT_TRUE(Shell_NotifyIconA(NIM_DELETE, &icon) && !IconHeld(program))
      << "the icon can be taken out";
  PostMessageA(HWND_BROADCAST, RegisterWindowMessageA("TaskbarCreated"), 0, 0);
  EXPECT_TRUE(program.wait(kStepDeadlineMs, [&] { return IconHeld(program); }))
      << "after \"TaskbarCreated\" the program adds its icon again";
}

}  // namespace probe
