// The notification-area icon: added and deleted as the object says, its mouse and keyboard
// actions coming back as a callback message to the hidden tray window. Internal to the Win32
// front end.
//
// Implements ui::TrayIconPeer: iconShownChanged (Shell_NotifyIconW NIM_ADD/NIM_DELETE); and for
// the backend the callback message, "TaskbarCreated" and the session's end.
#pragma once

#include <windows.h>

#include "ui/tray_icon.h"

namespace ui::win32 {

class TrayIconPeer : public ui::TrayIconPeer {
 public:
  // The message number the shell posts the icon's actions with.
  static constexpr UINT kCallbackMessage = WM_APP + 1;

  TrayIconPeer(TrayIcon& tray, HWND trayWindow, HICON icon);

  void iconShownChanged() override;
  // The callback message: lParam is what the user did.
  void notify(LPARAM action);
  // A new task bar holds no icon of ours: delete ours and add it again.
  void taskbarCreated();
  // Windows is ending (the icon goes), or the ending was called off (it comes back).
  void sessionEnding(bool ending);

 private:
  // A failure of the shell is not reported; the icon comes at the next "TaskbarCreated".
  void shell(DWORD command);

  TrayIcon& tray_;
  HWND trayWindow_;
  HICON icon_;
  bool added_ = false;
};

}  // namespace ui::win32
