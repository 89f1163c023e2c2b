// Desktop Entry files: the Exec line that runs exactly one program path.
#pragma once

#include <optional>
#include <string>

namespace platform {

// The value of an Exec key that runs exactly program, with no arguments, as the readers that
// start autostart entries read it (GLib, systemd's xdg-autostart generator and unit parser): the
// path in double quotes. Empty for a path that some reader would not run exactly: one that is not
// UTF-8, holds a control character, or holds '%', a backslash, '"', '\'', '$' or '`'.
std::optional<std::string> ExecValueFor(const std::string& program);

}  // namespace platform
