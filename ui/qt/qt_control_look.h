// What every control's widget takes from its object: place, size, mouse cursor and whether it
// takes the keyboard focus.
#pragma once

#include <QWidget>

#include "ui/control.h"

namespace ui::qt {

void ApplyBounds(QWidget& widget, const Control& control);
// Place, size, cursor, focus, and the control's name for finding the widget again.
void ApplyLook(QWidget& widget, const Control& control);

}  // namespace ui::qt
