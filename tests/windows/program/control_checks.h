// Checks on the main window's controls from outside: their texts, and the user's typing and
// clicks reaching the program.
#pragma once

#include <windows.h>

#include <string>

namespace probe {

// Every control is there with its text, in code page 1252.
void CheckControlTexts(HWND form);

// Types into the image list and the interval field and ticks "Mudar Automático" twice, checking
// the list's completion and the settings file in folder; leaves the interval at "3000".
void CheckUserInput(HWND form, const std::string& folder);

}  // namespace probe
