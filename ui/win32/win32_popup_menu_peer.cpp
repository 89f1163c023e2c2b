#include "ui/win32/win32_popup_menu_peer.h"

#include <string>

#include "ui/win32/win32_form_window.h"
#include "ui/win32/win32_text.h"

namespace ui::win32 {

PopupMenuPeer::PopupMenuPeer(PopupMenu& menu, HWND formWindow, HWND trayWindow)
    : menu_(menu), formWindow_(formWindow), trayWindow_(trayWindow), handle_(CreatePopupMenu()) {
  UINT_PTR command = 1;
  for (MenuItem* item : menu.items()) {
    AppendMenuW(handle_, MF_STRING, command++, Wide(item->menuText()).c_str());
  }
}

PopupMenuPeer::~PopupMenuPeer() {
  DestroyMenu(handle_);
}

void PopupMenuPeer::popup(int x, int y) {
  track(formWindow_, x, y);
}

void PopupMenuPeer::popupAtCursor() {
  POINT at{};
  GetCursorPos(&at);
  SetForegroundWindow(trayWindow_);
  const bool chosen = track(trayWindow_, at.x, at.y);
  PostMessageW(trayWindow_, WM_NULL, 0, 0);
  // The hidden window held the foreground only for the menu: after a choice that leaves the
  // main window on screen ("Restaurar", even over another program's window), the window takes
  // it back, with the focus where it was; an open message box takes it whenever there is one.
  if (chosen && IsWindow(formWindow_) &&
      (IsWindowVisible(formWindow_) || OpenMessageBox(GetWindow(formWindow_, GW_OWNER)))) {
    BringForward(formWindow_);
  }
}

bool PopupMenuPeer::track(HWND owner, int x, int y) {
  const BOOL command =
      TrackPopupMenu(handle_, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, x, y,
                     0, owner, nullptr);
  const auto& items = menu_.items();
  if (command <= 0 || static_cast<std::size_t>(command) > items.size()) {
    return false;
  }
  items[static_cast<std::size_t>(command) - 1]->userClick();
  return true;
}

}  // namespace ui::win32
