// The front end's texts reach the ANSI window calls through the same boundary as the Windows
// services' texts, so a name shown in the list is the name a service reaches.
#pragma once

#include "platform/win32/ansi_text.h"

namespace ui::win32 {

using platform::AnsiOffset;
using platform::FromAnsi;
using platform::ToAnsi;
using platform::Utf8Offset;

}  // namespace ui::win32
