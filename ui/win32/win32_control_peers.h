// The peers of the form's controls: labels, push buttons, check boxes, the edit field, the
// panel and the drop-down list. They forward what the user did and redraw from the objects.
#pragma once

#include <windows.h>

#include <memory>

#include "ui/win32/win32_native_peer.h"

namespace ui::win32 {

// Makes the native window of control as setup says; nullptr for a kind without one.
std::unique_ptr<NativePeer> CreateControlPeer(Control& control, const ChildSetup& setup);

// Registers the panel's window class; call once before the first panel is made.
void RegisterPanelClass(HINSTANCE instance);

}  // namespace ui::win32
