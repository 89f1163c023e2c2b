// Starts the program and drives it as a user would: its windows, its menus and its keyboard.
#pragma once

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "tests/windows/program/probe_support.h"

namespace probe {

// The running program and its three windows.
struct Program {
  HANDLE process = nullptr;
  HWND form = nullptr;
  HWND application = nullptr;
  HWND tray = nullptr;

  template <typename Ready>
  bool wait(DWORD deadlineMs, Ready ready) const {
    return WaitFor(process, deadlineMs, ready);
  }
  // The window and its task-bar button are shown.
  bool onScreen() const;
  // The window is hidden, the application minimised and its task-bar button gone.
  bool inTray() const;
  // Finds the windows by their classes; true once all three exist.
  bool findWindows();
  // The window with the keyboard focus in the program's thread.
  HWND focus() const;
  // Brings the window to the front and waits until the keyboard focus is in it and stays, so
  // that keys pressed next reach it; false when it never gets there.
  bool activate() const;
};

// Starts folder's velmora.exe there, minimised and inactive when asked; nullptr on failure.
HANDLE StartProgram(const std::string& folder, bool minimized);

// Presses the keys in order and lets them go in reverse, as the keyboard would.
void PressKeys(std::initializer_list<WORD> keys);

// Moves the mouse pointer to a point of the screen, as the mouse would: the window under it
// hears of the move and sets the cursor.
void MovePointer(POINT at);
// A click of the left mouse button where the pointer is.
void ClickLeft();

// Opens a menu with open() and waits for it; nullptr when none opens.
HWND OpenMenu(const Program& program, const std::function<void()>& open);
// Opens a menu with open() and sends it key as a character or a key press; true when the menu
// closes on it.
bool ChooseFromMenu(const Program& program, const std::function<void()>& open, UINT message,
                    WPARAM key);
// A right click on the icon, reported through its callback message; then an access key.
bool ChooseFromTrayMenu(const Program& program, char accessKey);

}  // namespace probe
