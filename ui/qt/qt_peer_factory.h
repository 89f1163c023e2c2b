// The Qt peers of one form: its window and a widget per control inside it, the key filter that
// offers keys to the form's shortcuts, the popup menu and the tray icon.
//
// Implements ui::PeerFactory (ui/peer_factory.h), one peer per kind:
// Form -> FormWindow (qt_form_window.h), with the KeyFilter (qt_key_filter.h);
// Label -> LabelPeer; SpeedButton -> SpeedButtonPeer; CheckBox -> CheckBoxPeer; Edit -> EditPeer;
// ComboBox -> ComboBoxPeer; Panel -> PanelPeer; PopupMenu -> PopupMenuPeer;
// TrayIcon -> TrayIconPeer (each in qt_<kind>_peer.h).
#pragma once

#include <QFont>
#include <QIcon>
#include <memory>
#include <optional>

#include "ui/control.h"
#include "ui/peer_factory.h"
#include "ui/qt/qt_application_window.h"

namespace ui::qt {

class FormWindow;
class KeyFilter;
class PopupMenuPeer;
class TrayIconPeer;

class QtPeerFactory : public PeerFactory {
 public:
  QtPeerFactory(ApplicationWindow& applicationWindow, const QIcon& icon);
  ~QtPeerFactory() override;

  // The form's window, once attached; boxes are owned by it.
  FormWindow* formWindow() const { return window_.get(); }
  // The form's font as this front end draws it, chosen at the first call while the stored places
  // are still untouched.
  const QFont& fontOf(const Form& form);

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
  // A control's widget is a child of its holder's widget, or of the form's window.
  QWidget* holderOf(const Control& control) const;
  template <typename Widget, typename Kind>
  void attachWidget(Kind& control);

  ApplicationWindow& applicationWindow_;
  QIcon icon_;
  std::optional<QFont> font_;
  std::unique_ptr<FormWindow> window_;
  std::unique_ptr<KeyFilter> keyFilter_;
  std::unique_ptr<PopupMenuPeer> menu_;
  std::unique_ptr<TrayIconPeer> tray_;
};

}  // namespace ui::qt
