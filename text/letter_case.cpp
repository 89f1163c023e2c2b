#include "text/letter_case.h"

namespace text {

namespace {

// A byte that begins no well-formed character: outside Unicode, so it folds to itself and
// equals only the same byte.
constexpr char32_t kStrayByte = 0x110000;

// The character that begins at text[at], and where the next one begins.
char32_t Decode(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 1) {
    ++at;
    return lead;
  }
  char32_t c = length == 0 || lead > 0xF4 ? 0 : lead & (0x7F >> length);
  bool wellFormed = length != 0 && lead <= 0xF4 && at + length <= text.size();
  for (std::size_t i = 1; wellFormed && i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    wellFormed = (next & 0xC0) == 0x80;
    c = (c << 6) | (next & 0x3F);
  }
  // Over-long forms, surrogates and values past U+10FFFF are not characters.
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (!wellFormed || c < kSmallest[length] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
    ++at;
    return kStrayByte + lead;
  }
  at += length;
  return c;
}

}  // namespace

std::optional<std::size_t> CaseBlindPrefixLength(std::string_view text, std::string_view prefix) {
  std::size_t inText = 0;
  std::size_t inPrefix = 0;
  while (inPrefix < prefix.size()) {
    if (inText == text.size()) {
      return std::nullopt;
    }
    const char32_t wanted = Decode(prefix, inPrefix);
    const char32_t found = Decode(text, inText);
    if (wanted != found && FoldLetterCase(wanted) != FoldLetterCase(found)) {
      return std::nullopt;
    }
  }
  return inText;
}

}  // namespace text
