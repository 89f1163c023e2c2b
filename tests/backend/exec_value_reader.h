// Reads an Exec value of a desktop entry back into the argument vector it stands for, by the
// Desktop Entry rules, so tests can check what an entry would really run.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace testing_backend {

// Field codes other than "%%" are not expected and make the value unreadable, as does any
// other malformed quoting. Empty when unreadable.
std::optional<std::vector<std::string>> ParseExecValue(const std::string& value);

}  // namespace testing_backend
