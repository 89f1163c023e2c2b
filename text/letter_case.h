// Letter case for every script, as the list's completion ignores it: each character is folded
// by the system's own rules (text/letter_case_win32.cpp: user32's lower case) or by Unicode's
// simple case folding (text/letter_case_posix.cpp). Platform-free; the rule that uses the
// folding is written once, here.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace text {

// The character c with its letter case folded (a capital made small); any other character as
// it is.
char32_t FoldLetterCase(char32_t c);

// How many bytes of text the prefix covers when both are read as UTF-8 and each character is
// compared with its case folded; nothing when text does not begin with prefix. A byte that
// begins no UTF-8 character matches only itself.
std::optional<std::size_t> CaseBlindPrefixLength(std::string_view text, std::string_view prefix);

}  // namespace text
