#include "fuzz/interval_reference.h"

#include <charconv>
#include <cstdint>
#include <string>

#include "tests/unit/interval_cases.h"

namespace fuzz {
namespace {

bool Consume(std::string_view& text, std::string_view prefix) {
  if (!text.starts_with(prefix)) {
    return false;
  }
  text.remove_prefix(prefix.size());
  return true;
}

}  // namespace

// Split the text into its parts first, then let the standard library convert the digits: the
// real conversion does both in one pass over the characters.
std::optional<std::int32_t> ReferenceInteger(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) {
    return std::nullopt;
  }
  text.remove_prefix(start);
  const bool negative = Consume(text, "-");
  if (!negative) {
    Consume(text, "+");
  }
  const bool hex = Consume(text, "0x") || Consume(text, "0X") || Consume(text, "$") ||
                   Consume(text, "x") || Consume(text, "X");
  const std::string_view digits = hex ? "0123456789abcdefABCDEF" : "0123456789";
  if (text.empty() || text.find_first_not_of(digits) != std::string_view::npos) {
    return std::nullopt;
  }
  const std::size_t firstSignificant = text.find_first_not_of('0');
  const std::string_view significant =
      firstSignificant == std::string_view::npos ? "0" : text.substr(firstSignificant);
  // Past these lengths no value fits: 8 hex digits fill 32 bits, 2147483648 has 10 digits.
  if (significant.size() > (hex ? 8u : 10u)) {
    return std::nullopt;
  }
  std::uint64_t magnitude = 0;
  std::from_chars(significant.data(), significant.data() + significant.size(), magnitude,
                  hex ? 16 : 10);
  if (hex) {
    // The digits are a 32-bit pattern; a minus sign takes its two's complement.
    const std::uint32_t pattern = static_cast<std::uint32_t>(magnitude);
    return static_cast<std::int32_t>(negative ? 0u - pattern : pattern);
  }
  const std::int64_t value =
      negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
  if (value < INT32_MIN || value > INT32_MAX) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

const char* FirstReferenceMismatch() {
  for (const auto& row : interval_cases::kIntervalCases) {
    if (ReferenceInteger(row.text) != row.value) {
      return row.name;
    }
  }
  return nullptr;
}

}  // namespace fuzz
