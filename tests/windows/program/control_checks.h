// Checks on the main window's controls from outside: their texts, places and sizes, and the
// user's typing and clicks reaching the program.
#pragma once

#include <windows.h>

#include <string>

#include "tests/windows/program/screen_scale.h"

namespace probe {

// Every control is there with its text, in code page 1252.
void CheckControlTexts(HWND form);

// Every control at its stored place and size as scale gives them, on the window or on the
// panel; a label as wide and high as its text.
void CheckControlPlaces(HWND form, const ScreenScale& scale);

// Types into the image list and the interval field and ticks "Mudar Automático" twice, checking
// the list's completion and the settings file in folder; leaves the interval at "3000".
void CheckUserInput(HWND form, const std::string& folder);

}  // namespace probe
