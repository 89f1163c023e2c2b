// The Win32 peers of one form: its window and a native child window per control, the popup menu
// and the tray icon. Internal to the Win32 front end.
//
// Implements ui::PeerFactory, one peer per object kind:
//   Form         FormWindow (win32_form_window.h)      Label, SpeedButton, CheckBox, Edit, Panel
//   ComboBox     ComboBoxPeer (win32_combo_box_peer.h)   their peers (win32_control_peers.h)
//   PopupMenu    PopupMenuPeer (win32_popup_menu_peer.h)
//   TrayIcon     TrayIconPeer (win32_tray_icon_peer.h)
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "ui/control.h"
#include "ui/peer_factory.h"

namespace ui::win32 {

class FormWindow;
class NativePeer;
class PopupMenuPeer;
class TrayIconPeer;

class Win32PeerFactory : public PeerFactory {
 public:
  // application owns the form's window; tray hears the icon's messages; icon is the main icon.
  Win32PeerFactory(HWND application, HWND tray, HICON icon);
  ~Win32PeerFactory() override;
  Win32PeerFactory(const Win32PeerFactory&) = delete;
  Win32PeerFactory& operator=(const Win32PeerFactory&) = delete;

  FormWindow* formWindow() const { return window_.get(); }
  TrayIconPeer* trayPeer() const { return tray_.get(); }
  // The form's font at the screen's resolution, for the system's script, made at the first call.
  HFONT fontOf(const Form& form);

  void attach(Form& form) override;
  void attach(Label& label) override;
  void attach(SpeedButton& button) override;
  void attach(CheckBox& box) override;
  void attach(Edit& edit) override;
  void attach(ComboBox& box) override;
  void attach(Panel& panel) override;
  void attach(PopupMenu& menu) override;
  void attach(TrayIcon& tray) override;

 private:
  template <typename Peer, typename Kind>
  void attachChild(Kind& control);

  HWND application_;
  HWND trayWindow_;
  HICON icon_;
  HFONT font_ = nullptr;
  int nextId_;
  std::unique_ptr<FormWindow> window_;
  std::vector<std::unique_ptr<NativePeer>> children_;
  std::unique_ptr<PopupMenuPeer> menu_;
  std::unique_ptr<TrayIconPeer> tray_;
};

}  // namespace ui::win32
