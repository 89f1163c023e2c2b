// "Restaurar" from the icon's menu, seen from outside, where it is easy to get wrong: over
// another program's window that covers the screen, and while a message box is open.
#pragma once

#include "tests/windows/program/program_driver.h"

namespace probe {

// program is in the tray or on screen. A window of the probe's covers the screen and has the focus;
// "Restaurar" must bring the window in front of it with the focus on focusControl, the control
// that had it before the window went to the tray.
void CheckRestoreOverACoveringWindow(const Program& program, HWND focusControl);

// The program's box is open (box); "Restaurar" must leave it in front, of the main window too
// where that shows, with the focus, so that the user can answer it.
void CheckBoxInFrontAfterRestore(const Program& program, HWND box);

}  // namespace probe
