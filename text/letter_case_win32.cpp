// Letter case by the system's own rules: user32's lower case of the character (CharLowerBuffW).
#include "text/letter_case.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace text {

char32_t FoldLetterCase(char32_t c) {
  wchar_t units[2];
  DWORD length = 1;
  if (c >= 0x10000 && c <= 0x10FFFF) {
    units[0] = static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
    units[1] = static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    length = 2;
  } else if (c < 0x10000) {
    units[0] = static_cast<wchar_t>(c);
  } else {
    return c;
  }
  CharLowerBuffW(units, length);
  if (length == 2) {
    return 0x10000 + ((static_cast<char32_t>(units[0]) - 0xD800) << 10) +
           (static_cast<char32_t>(units[1]) - 0xDC00);
  }
  return units[0];
}

}  // namespace text
