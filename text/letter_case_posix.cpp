// Letter case by Unicode's simple case folding (CaseFolding.txt, status C and S), for the
// scripts a file name is likely to use: Latin, Greek, Cyrillic, Armenian, and the full-width,
// Roman-numeral and circled letters. Independent of the process's locale.
#include <iterator>

#include "text/letter_case.h"

namespace text {

namespace {

// first..last fold by adding delta; with every2 only first, first + 2, ... fold (the capitals of
// a block that alternates capital and small), the others are small already.
struct FoldRange {
  char32_t first;
  char32_t last;
  int delta;
  bool every2;
};

constexpr FoldRange kRanges[] = {
    {0x0041, 0x005A, 32, false},    {0x00B5, 0x00B5, 775, false},   {0x00C0, 0x00D6, 32, false},
    {0x00D8, 0x00DE, 32, false},    {0x0100, 0x012E, 1, true},      {0x0132, 0x0136, 1, true},
    {0x0139, 0x0147, 1, true},      {0x014A, 0x0176, 1, true},      {0x0178, 0x0178, -121, false},
    {0x0179, 0x017D, 1, true},      {0x017F, 0x017F, -268, false},  {0x01C4, 0x01C4, 2, false},
    {0x01C5, 0x01C5, 1, false},     {0x01C7, 0x01C7, 2, false},     {0x01C8, 0x01C8, 1, false},
    {0x01CA, 0x01CA, 2, false},     {0x01CB, 0x01DB, 1, true},      {0x01DE, 0x01EE, 1, true},
    {0x01F1, 0x01F1, 2, false},     {0x01F2, 0x01F4, 1, true},      {0x01F8, 0x021E, 1, true},
    {0x0222, 0x0232, 1, true},      {0x0345, 0x0345, 116, false},   {0x0386, 0x0386, 38, false},
    {0x0388, 0x038A, 37, false},    {0x038C, 0x038C, 64, false},    {0x038E, 0x038F, 63, false},
    {0x0391, 0x03A1, 32, false},    {0x03A3, 0x03AB, 32, false},    {0x03C2, 0x03C2, 1, false},
    {0x03D8, 0x03EE, 1, true},      {0x0400, 0x040F, 80, false},    {0x0410, 0x042F, 32, false},
    {0x0460, 0x0480, 1, true},      {0x048A, 0x04BE, 1, true},      {0x04C0, 0x04C0, 15, false},
    {0x04C1, 0x04CD, 1, true},      {0x04D0, 0x052E, 1, true},      {0x0531, 0x0556, 48, false},
    {0x1E00, 0x1E94, 1, true},      {0x1E9E, 0x1E9E, -7615, false}, {0x1EA0, 0x1EFE, 1, true},
    {0x2126, 0x2126, -7517, false}, {0x212A, 0x212A, -8383, false}, {0x212B, 0x212B, -8262, false},
    {0x2160, 0x216F, 16, false},    {0x24B6, 0x24CF, 26, false},    {0xFF21, 0xFF3A, 32, false},
};

}  // namespace

char32_t FoldLetterCase(char32_t c) {
  for (const FoldRange& range : kRanges) {
    if (c < range.first) {
      break;
    }
    if (c <= range.last && (!range.every2 || (c - range.first) % 2 == 0)) {
      return static_cast<char32_t>(static_cast<int>(c) + range.delta);
    }
  }
  return c;
}

}  // namespace text
