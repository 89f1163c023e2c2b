// The session bus on Linux, before Qt starts.
#pragma once

#include <string>

namespace app {

// With no session bus to be found (DBUS_SESSION_BUS_ADDRESS unset or empty, and no socket at
// $XDG_RUNTIME_DIR/bus), the D-Bus libraries would start a bus of their own through X11
// autolaunch (dbus-launch and a dbus-daemon), which outlives this program and every tool it runs.
// Sets DBUS_SESSION_BUS_ADDRESS to "disabled:" then, for this program and its children: a bus
// connection fails at once, and the tray falls back to XEmbed. A session with a bus is left as is.
// Gives the address of the session's bus (the user's bus socket when only that is there), or an
// empty text when there is none.
std::string RefuseBusAutolaunch();

}  // namespace app
