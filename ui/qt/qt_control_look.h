// What every control's widget takes from its object: place, size and mouse cursor.
#pragma once

#include <QWidget>

#include "ui/control.h"

namespace ui::qt {

void ApplyBounds(QWidget& widget, const Control& control);
void ApplyCursor(QWidget& widget, Cursor cursor);

}  // namespace ui::qt
