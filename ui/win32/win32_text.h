// The front end's windows are Unicode windows: texts reach them as UTF-16 and come back as
// UTF-8, whatever the system's code page, through the program's one text boundary in text/.
#pragma once

#include "text/wide_text.h"

namespace ui::win32 {

using text::Utf8;
using text::Utf8Offset;
using text::Wide;
using text::WideOffset;

}  // namespace ui::win32
