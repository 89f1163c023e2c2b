// A second, plainer reading of the interval's text, for the fuzz target to compare the real
// conversion with. It is itself checked against the table of known cases before any input runs.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace fuzz {

std::optional<std::int32_t> ReferenceInteger(std::string_view text);

// The name of the first table case the reference gets wrong, or nullptr when it gets them all.
const char* FirstReferenceMismatch();

}  // namespace fuzz
