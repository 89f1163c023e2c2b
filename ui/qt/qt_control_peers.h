// Makes the widget that mirrors a control, by the control's kind, and attaches it as its peer.
#pragma once

#include <QWidget>

#include "ui/control.h"

namespace ui::qt {

// The widget is a child of parent, which owns it; nullptr for a kind that has no widget.
QWidget* CreateControlPeer(Control& control, QWidget* parent);

}  // namespace ui::qt
