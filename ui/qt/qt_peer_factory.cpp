/*
 * Builds the Qt peers of one form. attach(Form&) must come first: it creates the window that every
 * control widget is parented to and registered with, and it installs an application-wide key
 * filter. Each control kind goes through attachWidget, and the menu and tray peers are owned here
 * directly.
 */
#include "ui/qt/qt_peer_factory.h"

#include <QApplication>

#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/label.h"
#include "ui/panel.h"
#include "ui/popup_menu.h"
#include "ui/qt/qt_check_box_peer.h"
#include "ui/qt/qt_combo_box_peer.h"
#include "ui/qt/qt_edit_peer.h"
#include "ui/qt/qt_form_font.h"
#include "ui/qt/qt_form_window.h"
#include "ui/qt/qt_key_filter.h"
#include "ui/qt/qt_label_peer.h"
#include "ui/qt/qt_panel_peer.h"
#include "ui/qt/qt_popup_menu_peer.h"
#include "ui/qt/qt_speed_button_peer.h"
#include "ui/qt/qt_tray_icon_peer.h"
#include "ui/speed_button.h"
#include "ui/tray_icon.h"

namespace ui::qt {

QtPeerFactory::QtPeerFactory(ApplicationWindow& applicationWindow, const QIcon& icon)
    : applicationWindow_(applicationWindow), icon_(icon) {}

// The filter must leave qApp before the member destructors delete it, or the application would
// call into a freed object.
QtPeerFactory::~QtPeerFactory() {
  if (keyFilter_ != nullptr) {
    qApp->removeEventFilter(keyFilter_.get());
  }
}

// Computed from the first form passed in and cached, so later calls return that font whatever form
// they get.
const QFont& QtPeerFactory::fontOf(const Form& form) {
  if (!font_) {
    font_ = FormFont(form, form.font().name, form.font().points);
  }
  return *font_;
}

void QtPeerFactory::attach(Form& form) {
  window_ = std::make_unique<FormWindow>(form, applicationWindow_, fontOf(form), icon_);
  form.setPeer(window_.get());
  applicationWindow_.setMainWindow(form.application(), window_.get());
  keyFilter_ = std::make_unique<KeyFilter>(form, *window_);
  qApp->installEventFilter(keyFilter_.get());
}

// Dereferences window_, so attach(Form&) must already have run; a parent whose widget is not
// registered yet falls back to the window.
QWidget* QtPeerFactory::holderOf(const Control& control) const {
  QWidget* holder =
      control.parent() != nullptr ? window_->controlWidget(*control.parent()) : nullptr;
  return holder != nullptr ? holder : window_.get();
}

// Registering the widget with the window lets holderOf, focus handling and tab order find it by
// its control.
template <typename Widget, typename Kind>
void QtPeerFactory::attachWidget(Kind& control) {
  // The holder owns the widget.
  auto* widget = new Widget(control, holderOf(control));
  window_->addControlWidget(control, *widget);
  control.setPeer(widget);
}

void QtPeerFactory::attach(Label& label) {
  attachWidget<LabelPeer>(label);
}

void QtPeerFactory::attach(SpeedButton& button) {
  attachWidget<SpeedButtonPeer>(button);
}

void QtPeerFactory::attach(CheckBox& box) {
  attachWidget<CheckBoxPeer>(box);
}

void QtPeerFactory::attach(Edit& edit) {
  attachWidget<EditPeer>(edit);
}

void QtPeerFactory::attach(ComboBox& box) {
  attachWidget<ComboBoxPeer>(box);
}

void QtPeerFactory::attach(Panel& panel) {
  attachWidget<PanelPeer>(panel);
}

void QtPeerFactory::attach(PopupMenu& menu) {
  menu_ = std::make_unique<PopupMenuPeer>(menu);
  menu.setPeer(menu_.get());
}

void QtPeerFactory::attach(TrayIcon& tray) {
  tray_ = std::make_unique<TrayIconPeer>(tray, icon_, applicationWindow_);
  tray.setPeer(tray_.get());
}

}  // namespace ui::qt
