// PopupMenu1 as a native popup menu: over the form at a given place, or from the tray icon at
// the pointer. Internal to the Win32 front end.
//
// Implements ui::PopupMenuPeer: popup (TrackPopupMenu over the form) and popupAtCursor (from
// the tray; after a choice the main window, or its open message box, takes the foreground back).
#pragma once

#include <windows.h>

#include "ui/popup_menu.h"

namespace ui::win32 {

class PopupMenuPeer : public ui::PopupMenuPeer {
 public:
  // formWindow owns the menu opened over the form; trayWindow the one opened from the icon.
  PopupMenuPeer(PopupMenu& menu, HWND formWindow, HWND trayWindow);
  ~PopupMenuPeer() override;
  PopupMenuPeer(const PopupMenuPeer&) = delete;
  PopupMenuPeer& operator=(const PopupMenuPeer&) = delete;

  void popup(int x, int y) override;
  // The icon's way: the hidden window comes to the front first so that a click elsewhere
  // closes the menu, and a WM_NULL afterwards lets it open properly the next time.
  void popupAtCursor() override;

 private:
  // True when an item was chosen (and its click handled).
  bool track(HWND owner, int x, int y);

  PopupMenu& menu_;
  HWND formWindow_;
  HWND trayWindow_;
  HMENU handle_;
};

}  // namespace ui::win32
