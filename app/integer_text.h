// Converting a text to a signed 32-bit integer, strictly.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ui/exception.h"

namespace app {

// Leading spaces, an optional sign, then decimal digits or a hexadecimal prefix ("$", "x",
// "X", "0x", "0X") and at most 8 significant hexadecimal digits standing for their 32-bit
// pattern. Nothing may follow the digits. Empty when the text is not a valid integer.
std::optional<std::int32_t> ParseInteger(const std::string& text);

// ParseInteger, raising "'<text>' is not a valid integer value" when the text is not one.
std::int32_t StrToInt(const std::string& text);

}  // namespace app
