// The form's font for the system's script: the design face (form.font().name) where it has the
// glyphs of the system code page's script, otherwise the system's UI face for that script at the
// same height. Internal to the Win32 front end.
#pragma once

#include <windows.h>

#include "ui/form.h"

namespace ui::win32 {

// A new font the caller deletes; pixelsPerInch is the screen's.
HFONT MakeFormFont(const Form& form, int pixelsPerInch);

}  // namespace ui::win32
