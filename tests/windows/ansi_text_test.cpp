// The Win32 front end's text boundary through Wine's kernel32: UTF-8 to and from code page
// 1252, and caret offsets between the two.
#include <gtest/gtest.h>

#include <string>

#include "platform/win32/ansi_text.h"

namespace {

using platform::AnsiOffset;
using platform::FromAnsi;
using platform::ToAnsi;
using platform::Utf8Offset;

struct TextCase {
  const char* name;
  std::string utf8;
  std::string ansi;
};

const TextCase kTexts[] = {
    {"empty", "", ""},
    {"ascii", "Alterar", "Alterar"},
    {"e acute", "Pap\xc3\xa9is de Parede Existente", "Pap\xe9is de Parede Existente"},
    {"c cedilla",
     "Tempo de Mudan\xc3\xa7"
     "a ",
     "Tempo de Mudan\xe7"
     "a "},
    {"a acute", "Mudar Autom\xc3\xa1tico", "Mudar Autom\xe1tico"},
    // The euro sign lies in 1252's own range 0x80-0x9F, where Latin-1 has control codes.
    {"euro sign", "\xe2\x82\xac 5", "\x80 5"},
};

TEST(AnsiTextTest, ConvertsBothWays) {
  for (const TextCase& row : kTexts) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ToAnsi(row.utf8), row.ansi);
    EXPECT_EQ(FromAnsi(row.ansi), row.utf8);
  }
}

TEST(AnsiTextTest, ReplacesWhatTheCodePageLacks) {
  EXPECT_EQ(ToAnsi("a\xe4\xb8\xad"
                   "b"),
            "a?b");
}

TEST(AnsiTextTest, MapsOffsetsAcrossTwoByteLetters) {
  const std::string utf8 = "Pap\xc3\xa9is.bmp";  // "é" takes two bytes here, one in 1252
  const std::string ansi = ToAnsi(utf8);
  struct OffsetCase {
    const char* name;
    std::size_t utf8Offset;
    std::size_t ansiOffset;
  };
  const OffsetCase offsets[] = {
      {"start", 0, 0},
      {"before the letter", 3, 3},
      {"after the letter", 5, 4},
      {"end", utf8.size(), ansi.size()},
  };
  for (const OffsetCase& row : offsets) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(AnsiOffset(utf8, row.utf8Offset), row.ansiOffset);
    EXPECT_EQ(Utf8Offset(ansi, row.ansiOffset), row.utf8Offset);
  }
  EXPECT_EQ(AnsiOffset(utf8, utf8.size() + 5), ansi.size());
}

}  // namespace
