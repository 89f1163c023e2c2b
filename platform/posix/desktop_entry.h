// Desktop Entry files: the Exec line that runs exactly one program path.
#pragma once

#include <optional>
#include <string>

namespace platform {

// The value of an Exec key that runs exactly program, with no arguments: the path quoted and
// escaped by the Desktop Entry rules (a backslash, '"', '`' and '$' escaped inside the quotes,
// '%' doubled, then the string-value escape of each backslash). Empty when no Exec value can
// name the path (a line break or a NUL in it).
std::optional<std::string> ExecValueFor(const std::string& program);

}  // namespace platform
