// What the interval field's text converts to: checks the conversion in the unit tests and the
// reference that the conversion's fuzz target compares it with.
#pragma once

#include <climits>
#include <cstdint>
#include <optional>

namespace interval_cases {

struct IntervalCase {
  const char* name;
  const char* text;
  std::optional<std::int32_t> value;  // empty: not a valid integer
};

inline const IntervalCase kIntervalCases[] = {
    {"leading spaces skipped", "  500", 500},
    {"trailing space invalid", "500 ", std::nullopt},
    {"dollar hex", "$1F4", 500},
    {"0x hex", "0x1F4", 500},
    {"0X hex, lower-case digits", "0X1f4", 500},
    {"x hex", "x1F4", 500},
    {"plus sign", "+7", 7},
    {"minus one", "-1", -1},
    {"zero", "0", 0},
    {"leading zeros are decimal", "0010", 10},
    {"letters", "abc", std::nullopt},
    {"empty", "", std::nullopt},
    {"spaces only", "   ", std::nullopt},
    {"sign alone", "-", std::nullopt},
    {"prefix alone", "$", std::nullopt},
    {"0x alone", "0x", std::nullopt},
    {"largest", "2147483647", 2147483647},
    {"past the largest", "2147483648", std::nullopt},
    {"smallest", "-2147483648", INT32_MIN},
    {"past the smallest", "-2147483649", std::nullopt},
    {"hex all ones is -1", "$FFFFFFFF", -1},
    {"hex leading zeros not significant", "$000000001F4", 500},
    {"nine significant hex digits", "$100000000", std::nullopt},
    {"negative hex", "-$1F4", -500},
    {"blank inside", "3 000", std::nullopt},
    {"tab is not a leading blank", "\t500", std::nullopt},
    {"hex digit after decimal", "12A", std::nullopt},
    {"sign after blank then digits", " -12", -12},
};

}  // namespace interval_cases
