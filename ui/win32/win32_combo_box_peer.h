// The editable drop-down list: the object keeps the entries sorted and does the
// auto-completion; the peer forwards typed characters, other edits and picks.
#pragma once

#include <windows.h>

#include <memory>

#include "ui/combo_box.h"
#include "ui/win32/win32_native_peer.h"

namespace ui::win32 {

std::unique_ptr<NativePeer> CreateComboBoxPeer(ComboBox& combo, const ChildSetup& setup);

}  // namespace ui::win32
