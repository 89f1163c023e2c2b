// What the Win32 front end's windows show, read back from the window's own surface under Wine's
// X11 driver (which needs an X display): the real painting, children included, pixel by pixel.
#pragma once

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>
#include <vector>

namespace velmora_test {

struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<COLORREF> colours;  // row by row
  COLORREF at(int x, int y) const { return colours[static_cast<std::size_t>(y * width + x)]; }
};

// Paints whatever is pending in window and its children, then reads its client area back.
Pixels Capture(HWND window);

// child's rectangle in the client coordinates of window.
RECT PlaceIn(HWND window, HWND child);

// The descendant of parent whose window text is exactly text (UTF-8, read back through the W
// calls), or nullptr.
HWND FindChildWithText(HWND parent, const std::string& text);

// The width of text in the font window draws with.
int TextWidth(HWND window, const std::wstring& text);

// "(r, g, b)", for failure messages.
std::string Describe(COLORREF colour);

}  // namespace velmora_test
