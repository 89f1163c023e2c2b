/*
 * Parses text as a signed 32-bit integer by hand. Spaces, sign and hex prefix are consumed in
 * turn. Then either hex digits are packed into a 32-bit pattern, or decimal digits are summed
 * against the sign's limit. StrToInt turns an empty result into a ui::Exception.
 */
#include "app/integer_text.h"

namespace app {

namespace {

// Returns -1 for any non-hex character, which the parser rejects.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

}  // namespace

std::optional<std::int32_t> ParseInteger(const std::string& text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') {
    ++i;
  }
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  bool hex = false;
  if (i < n && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    hex = true;
    i += 1;
  } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  // Text with nothing after the spaces, sign or prefix, empty text included, is not an integer.
  if (i == n) {
    return std::nullopt;
  }

  if (hex) {
    std::uint32_t pattern = 0;
    int significant = 0;
    for (; i < n; ++i) {
      int digit = HexDigit(text[i]);
      if (digit < 0) {
        return std::nullopt;
      }
      // Leading zeros don't count: "0x000000001" passes, "0x100000000" has nine significant digits
      // and fails.
      if (significant > 0 || digit != 0) {
        if (++significant > 8) {
          return std::nullopt;
        }
      }
      pattern = (pattern << 4) | static_cast<std::uint32_t>(digit);
    }
    if (negative) {
      // Negation wraps modulo 2^32: "-$1" becomes 0xFFFFFFFF, read as -1.
      pattern = 0u - pattern;
    }
    return static_cast<std::int32_t>(pattern);
  }

  // Accumulate the magnitude and check it against the sign's own limit.
  const std::uint64_t limit = negative ? 2147483648ull : 2147483647ull;
  std::uint64_t magnitude = 0;
  for (; i < n; ++i) {
    if (text[i] < '0' || text[i] > '9') {
      return std::nullopt;
    }
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(text[i] - '0');
    // Checked after each digit, so the 64-bit magnitude never overflows; "-2147483648" passes at
    // the negative limit.
    if (magnitude > limit) {
      return std::nullopt;
    }
  }
  return negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))
                  : static_cast<std::int32_t>(magnitude);
}

std::int32_t StrToInt(const std::string& text) {
  if (auto value = ParseInteger(text)) {
    return *value;
  }
  throw ui::Exception("'" + text + "' is not a valid integer value");
}

}  // namespace app
