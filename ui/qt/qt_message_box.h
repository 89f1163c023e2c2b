// The toolkit's modal boxes as QMessageBox: one "OK" button that is the default and answers
// Escape, centred on the primary screen, run in a nested event loop so that timer ticks and
// tray commands go on meanwhile.
#pragma once

#include <QWidget>

#include "ui/backend.h"
#include "ui/qt/qt_application_window.h"

namespace ui::qt {

// Returns when the user has closed the box, or when the application is told to end. owner (the
// main window, or nullptr before it exists) stays disabled while the box is open.
void RunMessageBox(const MessageBoxRequest& request, QWidget* owner,
                   ApplicationWindow& applicationWindow);

}  // namespace ui::qt
