/*
 * Builds and owns the Win32 peers of one form, handing each object a raw pointer to a peer kept
 * here. attach(Form) must come first: it makes the form window that every control, and the popup
 * menu, read through window_. Each control gets a child window under its parent control's window
 * or the form window, the next control id, and the one shared font. The destructor frees peers
 * before the windows holding them and the font last.
 */
#include "ui/win32/win32_peer_factory.h"

#include "ui/application.h"
#include "ui/form.h"
#include "ui/popup_menu.h"
#include "ui/tray_icon.h"
#include "ui/win32/win32_combo_box_peer.h"
#include "ui/win32/win32_control_peers.h"
#include "ui/win32/win32_form_font.h"
#include "ui/win32/win32_form_window.h"
#include "ui/win32/win32_popup_menu_peer.h"
#include "ui/win32/win32_text.h"
#include "ui/win32/win32_tray_icon_peer.h"

namespace ui::win32 {

namespace {

// Control identifiers start above IDOK and IDCANCEL, which the dialog keys send.
constexpr int kFirstControlId = 100;

}  // namespace

Win32PeerFactory::Win32PeerFactory(HWND application, HWND tray, HICON icon)
    : application_(application), trayWindow_(tray), icon_(icon), nextId_(kFirstControlId) {}

Win32PeerFactory::~Win32PeerFactory() {
  // The children go before the window that holds them, and the font after every window.
  tray_.reset();
  menu_.reset();
  children_.clear();
  window_.reset();
  if (font_ != nullptr) {
    // The font exists only if fontOf was ever called.
    DeleteObject(font_);
  }
}

HFONT Win32PeerFactory::fontOf(const Form& form) {
  // Made once from the first form passed; later calls return it whatever form they name.
  if (font_ == nullptr) {
    HDC screen = GetDC(nullptr);
    // The screen's vertical pixels per inch scale the font, and the device context is released at
    // once.
    font_ = MakeFormFont(form, GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);
  }
  return font_;
}

void Win32PeerFactory::attach(Form& form) {
  SetWindowTextW(application_, Wide(form.application().title()).c_str());
  window_ = std::make_unique<FormWindow>(form, application_, fontOf(form));
  form.setPeer(window_.get());
}

template <typename Peer, typename Kind>
void Win32PeerFactory::attachChild(Kind& control) {
  // A parent whose window controlWindow does not return leaves holder null, so the child falls
  // back to the form window.
  HWND holder = control.parent() != nullptr ? window_->controlWindow(*control.parent()) : nullptr;
  auto peer = std::make_unique<Peer>(
      control,
      ChildSetup{holder != nullptr ? holder : window_->hwnd(), nextId_++, fontOf(control.owner())});
  window_->addControlWindow(control, peer->hwnd());
  control.setPeer(peer.get());
  // The control holds only a raw pointer; children_ keeps the peer alive until the destructor.
  children_.push_back(std::move(peer));
}

void Win32PeerFactory::attach(Label& label) {
  attachChild<LabelPeer>(label);
}

void Win32PeerFactory::attach(SpeedButton& button) {
  attachChild<SpeedButtonPeer>(button);
}

void Win32PeerFactory::attach(CheckBox& box) {
  attachChild<CheckBoxPeer>(box);
}

void Win32PeerFactory::attach(Edit& edit) {
  attachChild<EditPeer>(edit);
}

void Win32PeerFactory::attach(ComboBox& box) {
  attachChild<ComboBoxPeer>(box);
}

void Win32PeerFactory::attach(Panel& panel) {
  attachChild<PanelPeer>(panel);
}

void Win32PeerFactory::attach(PopupMenu& menu) {
  // Dereferences window_, so the form must be attached before its menu.
  menu_ = std::make_unique<PopupMenuPeer>(menu, window_->hwnd(), trayWindow_);
  menu.setPeer(menu_.get());
}

void Win32PeerFactory::attach(TrayIcon& tray) {
  tray_ = std::make_unique<TrayIconPeer>(tray, trayWindow_, icon_);
  tray.setPeer(tray_.get());
}

}  // namespace ui::win32
