/*
 * Keeps the notification-area icon in step with the TrayIcon: added_ records whether the shell
 * holds the icon, and every add or delete goes through shell, which fills the icon, tooltip and
 * callback message each time. The icon's actions reach notify, and the task bar's restart and the
 * session's end re-add or drop the icon only while added_ is set.
 */
#include "ui/win32/win32_tray_icon_peer.h"

#include <shellapi.h>

#include <cwchar>
#include <iterator>
#include <string>

#include "ui/win32/win32_text.h"

namespace ui::win32 {

namespace {

constexpr UINT kIconId = 1;
// Sent for Enter or the space bar on the icon selected with the keyboard.
constexpr LPARAM kKeySelect = WM_USER + 1;

}  // namespace

TrayIconPeer::TrayIconPeer(TrayIcon& tray, HWND trayWindow, HICON icon)
    : tray_(tray), trayWindow_(trayWindow), icon_(icon) {}

void TrayIconPeer::shell(DWORD command) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = trayWindow_;
  data.uID = kIconId;
  data.uFlags = NIF_ICON | NIF_TIP | NIF_MESSAGE;
  data.uCallbackMessage = kCallbackMessage;
  data.hIcon = icon_;
  // The tooltip is cut to the field's capacity less one, so the copy below, terminator included,
  // always fits.
  const std::wstring tip = Wide(tray_.tooltip()).substr(0, std::size(data.szTip) - 1);
  std::wmemcpy(data.szTip, tip.c_str(), tip.size() + 1);
  Shell_NotifyIconW(command, &data);
}

void TrayIconPeer::iconShownChanged() {
  // An unchanged state makes no shell call, so the icon is never added twice.
  if (tray_.iconShown() == added_) {
    return;
  }
  added_ = tray_.iconShown();
  shell(added_ ? NIM_ADD : NIM_DELETE);
}

void TrayIconPeer::notify(LPARAM action) {
  switch (action) {
    case WM_RBUTTONUP:
    case WM_CONTEXTMENU:
    case kKeySelect:
      tray_.userContextMenu();
      break;
    // Left clicks and every other action are ignored.
    default:
      break;
  }
}

void TrayIconPeer::taskbarCreated() {
  if (added_) {
    shell(NIM_DELETE);
    shell(NIM_ADD);
  }
}

void TrayIconPeer::sessionEnding(bool ending) {
  if (added_) {
    // added_ stays set here, so a called-off ending adds the icon back.
    shell(ending ? NIM_DELETE : NIM_ADD);
  }
}

}  // namespace ui::win32
