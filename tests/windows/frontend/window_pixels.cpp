/*
 * Reads back what the front end's windows paint, finds a window by its text and measures text.
 * Capture forces a repaint, copies the client area into a top-down 32-bit bitmap and turns each
 * pixel into a COLORREF. PlaceIn maps a child's screen rectangle into its parent's client
 * coordinates. FindChildWithText walks every descendant with EnumChildWindows, compares the W text
 * and keeps the first match. TextWidth measures text in the font the window reports.
 */
#include "tests/windows/frontend/window_pixels.h"

#include "tests/windows/code_page_names.h"

namespace velmora_test {

Pixels Capture(HWND window) {
  // RDW_UPDATENOW makes the window and its children paint now, so the copy below holds finished
  // drawing rather than a pending or erased area.
  RedrawWindow(window, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  RECT client;
  GetClientRect(window, &client);
  Pixels pixels;
  pixels.width = client.right;
  pixels.height = client.bottom;

  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof format.bmiHeader;
  format.bmiHeader.biWidth = pixels.width;
  format.bmiHeader.biHeight = -pixels.height;  // top row first
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  HDC memory = CreateCompatibleDC(nullptr);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  HDC source = GetDC(window);
  // The window's DC starts at the client origin, so this copies exactly the client area.
  BitBlt(memory, 0, 0, pixels.width, pixels.height, source, 0, 0, SRCCOPY);
  ReleaseDC(window, source);
  // Makes sure the blit has landed in bits before they are read.
  GdiFlush();

  const auto* row = static_cast<const DWORD*>(bits);
  pixels.colours.reserve(static_cast<std::size_t>(pixels.width * pixels.height));
  for (int i = 0; i < pixels.width * pixels.height; ++i) {
    // The bitmap holds 0x00RRGGBB; a COLORREF is 0x00BBGGRR.
    const DWORD p = row[i];
    // For example, a red pixel 0x00FF0000 becomes RGB(255, 0, 0).
    pixels.colours.push_back(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
  }
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  return pixels;
}

RECT PlaceIn(HWND window, HWND child) {
  RECT rect;
  GetWindowRect(child, &rect);
  // A RECT is two POINTs, left-top and right-bottom; a null source means screen coordinates.
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

namespace {

// Carries the wanted text into the callback and the first matching window out, through its LPARAM.
struct Search {
  const std::wstring* text;
  HWND found;
};

BOOL CALLBACK MatchText(HWND hwnd, LPARAM data) {
  auto* search = reinterpret_cast<Search*>(data);
  // One extra slot for the terminator; the resize then trims to the count actually copied.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  if (text == *search->text) {
    search->found = hwnd;
    // FALSE stops the enumeration, so the first match in enumeration order wins.
    return FALSE;
  }
  return TRUE;
}

}  // namespace

HWND FindChildWithText(HWND parent, const std::string& text) {
  const std::wstring wide = Wide(text);
  Search search{&wide, nullptr};
  EnumChildWindows(parent, &MatchText, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

int TextWidth(HWND window, const std::wstring& text) {
  HDC dc = GetDC(window);
  // Selects the window's own font so the extent matches its drawing; the old font goes back before
  // the DC is released.
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return size.cx;
}

std::string Describe(COLORREF colour) {
  return "(" + std::to_string(GetRValue(colour)) + ", " + std::to_string(GetGValue(colour)) + ", " +
         std::to_string(GetBValue(colour)) + ")";
}

}  // namespace velmora_test
