/*
 * Builds the Qt widget for a control by testing its dynamic type against each supported kind in
 * turn, then names it and registers it with the control as its peer, so the control can tell it of
 * changes.
 */
#include "ui/qt/qt_control_peers.h"

#include "ui/qt/qt_check_box_peer.h"
#include "ui/qt/qt_combo_box_peer.h"
#include "ui/qt/qt_edit_peer.h"
#include "ui/qt/qt_label_peer.h"
#include "ui/qt/qt_panel_peer.h"
#include "ui/qt/qt_speed_button_peer.h"

namespace ui::qt {

namespace {

template <typename PeerWidget, typename Kind>
QWidget* Attach(Kind& control, QWidget* parent) {
  auto* widget = new PeerWidget(control, parent);
  widget->setObjectName(QString::fromStdString(control.name()));
  control.setPeer(widget);
  return widget;
}

}  // namespace

QWidget* CreateControlPeer(Control& control, QWidget* parent) {
  // The first kind that matches wins, so the order matters only where one kind derives from
  // another.
  if (auto* box = dynamic_cast<CheckBox*>(&control)) {
    return Attach<CheckBoxPeer>(*box, parent);
  }
  if (auto* list = dynamic_cast<ComboBox*>(&control)) {
    return Attach<ComboBoxPeer>(*list, parent);
  }
  if (auto* edit = dynamic_cast<Edit*>(&control)) {
    return Attach<EditPeer>(*edit, parent);
  }
  if (auto* label = dynamic_cast<Label*>(&control)) {
    return Attach<LabelPeer>(*label, parent);
  }
  if (auto* panel = dynamic_cast<Panel*>(&control)) {
    return Attach<PanelPeer>(*panel, parent);
  }
  if (auto* button = dynamic_cast<SpeedButton*>(&control)) {
    return Attach<SpeedButtonPeer>(*button, parent);
  }
  // Other kinds get no widget, and the caller gets nullptr.
  return nullptr;
}

}  // namespace ui::qt
