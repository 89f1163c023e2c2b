// Qt key presses as the toolkit's shortcuts, which use the Windows virtual-key numbers.
#pragma once

#include <QKeyEvent>

#include "ui/shortcut.h"

namespace ui::qt {

// The key with the state of Shift, Ctrl and Alt; key 0 for a key the toolkit has no number for.
ShortCut ShortCutFromKeyEvent(const QKeyEvent& event);

}  // namespace ui::qt
