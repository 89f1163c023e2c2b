// Letter case as file names, settings keys and session names ignore it: ASCII letters only, every
// other byte as it is. Header only, with no platform or toolkit types, so that the controls and the
// platform services share it.
#pragma once

#include <cstddef>
#include <string_view>

namespace text {

// c with an ASCII capital made small, as an unsigned byte: comparing folded bytes orders them as
// strcmp does, bytes past 0x7f after every ASCII one.
constexpr unsigned char FoldAsciiCase(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte >= 'A' && byte <= 'Z') ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

constexpr bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldAsciiCase(a[i]) != FoldAsciiCase(b[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace text
