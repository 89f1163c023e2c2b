// The information box of the start-with-Windows box, seen from outside: with the Run key
// locked against writing, ticking "Iniciar com o Windows" reports the failure in a box centred
// on the screen.
#pragma once

#include <windows.h>

namespace probe {

// form must be on screen; the box is answered with OK and the key unlocked again.
void CheckRegistryFailureBox(HANDLE process, HWND form);

}  // namespace probe
