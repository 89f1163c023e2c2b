// The text boundaries of the Windows build through Wine's kernel32: UTF-8 to and from the system
// code page, whichever it is (the test program runs under several), for the services; UTF-8 to
// and from UTF-16, and offsets between the two, for the windows.
#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/windows/code_page_names.h"
#include "text/ansi_text.h"
#include "text/wide_text.h"

namespace {

using text::ExactAnsi;
using text::FromAnsi;
using velmora_test::InSystemCodePage;

// What one code page makes of a text; ansi is nothing when the page lacks a character.
struct PageCase {
  UINT codePage;
  const char* name;
  std::string utf8;
  std::optional<std::string> ansi;
};

const PageCase kPageCases[] = {
    {1252, "e acute", "Papéis de Parede Existente", "Pap\xe9is de Parede Existente"},
    {1252, "c cedilla and a tilde", "Praia de Ipanema ção", "Praia de Ipanema \xe7\xe3o"},
    // The euro sign lies in 1252's own range 0x80-0x9F, where Latin-1 has control codes.
    {1252, "euro sign", "€ 5", "\x80 5"},
    {1252, "Chinese letter", "a中b", std::nullopt},
    // Best fit would make "Lodz", the name of another file.
    {1252, "Polish letters", "Łódź", std::nullopt},
    {1251, "Cyrillic", "Пляж", "\xcf\xeb\xff\xe6"},
    {1251, "e acute", "été", std::nullopt},
    // The second byte of each is 0x5C, the backslash.
    {932, "kanji", "表", "\x95\x5c"},
    {932, "katakana", "ソース", "\x83\x5c\x81\x5b\x83\x58"},
    {932, "e acute", "été", std::nullopt},
};

TEST(AnsiTextTest, ConvertsWithTheSystemCodePage) {
  int rows = 0;
  for (const PageCase& row : kPageCases) {
    if (row.codePage != GetACP()) {
      continue;
    }
    ++rows;
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ExactAnsi(row.utf8), row.ansi);
    if (row.ansi) {
      EXPECT_EQ(FromAnsi(*row.ansi), row.utf8);
    }
  }
  if (rows == 0) {
    GTEST_SKIP() << "no cases for code page " << GetACP();
  }
}

TEST(AnsiTextTest, AgreesWithTheSystemOnEveryNameItSpells) {
  const std::vector<std::string> names = velmora_test::SpellableNames();
  ASSERT_FALSE(names.empty()) << "code page " << GetACP();
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::optional<std::string> ansi = ExactAnsi(name);
    EXPECT_EQ(ansi, InSystemCodePage(name));
    ASSERT_TRUE(ansi.has_value());
    EXPECT_EQ(FromAnsi(*ansi), name);
    EXPECT_EQ(text::Utf8(text::Wide(name)), name);
  }
}

TEST(AnsiTextTest, RefusesTextTheCodePageCannotCarry) {
  if (velmora_test::SystemCodePageIsUtf8()) {
    GTEST_SKIP() << "the UTF-8 code page spells everything";
  }
  EXPECT_EQ(ExactAnsi(velmora_test::kUnspellableName), std::nullopt);
  // Malformed UTF-8 names nothing either.
  EXPECT_EQ(ExactAnsi("a\xff"), std::nullopt);
  EXPECT_EQ(text::ExactWide("a\xff"), std::nullopt);
  EXPECT_EQ(text::Wide("a\xff"), L"a\xfffd");
  EXPECT_EQ(ExactAnsi(""), std::string());
  EXPECT_EQ(FromAnsi(""), "");
}

// A name read from disk comes back to the same bytes, the code page's unassigned ones included.
TEST(AnsiTextTest, TakesEverySingleByteNameBackToItsBytes) {
  CPINFO info{};
  ASSERT_TRUE(GetCPInfo(CP_ACP, &info));
  if (info.MaxCharSize != 1) {
    GTEST_SKIP() << "code page " << GetACP() << " has characters of several bytes";
  }
  std::string bytes;
  for (int c = 0x20; c <= 0xFF; ++c) {
    bytes += static_cast<char>(c);
  }
  EXPECT_EQ(ExactAnsi(FromAnsi(bytes)), bytes);
}

struct OffsetCase {
  const char* name;
  std::string utf8;
  std::size_t utf8Offset;
  std::size_t wideOffset;
};

// The windows count UTF-16 units, whatever the code page: a letter beyond U+FFFF takes two.
const OffsetCase kOffsetCases[] = {
    {"before the two-byte letter", "Papéis.bmp", 3, 3},
    {"after the two-byte letter", "Papéis.bmp", 5, 4},
    {"end", "Papéis.bmp", 11, 10},
    {"past the end", "Papéis.bmp", 20, 10},
    {"after two Cyrillic letters", "Пляж.bmp", 4, 2},
    {"after the kanji", "表.bmp", 3, 1},
    {"kanji, end", "表.bmp", 7, 5},
    {"after the wave", "\xf0\x9f\x8c\x8a.bmp", 4, 2},
};

TEST(WideTextTest, MapsOffsetsAcrossLettersOfSeveralBytes) {
  for (const OffsetCase& row : kOffsetCases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(text::WideOffset(row.utf8, row.utf8Offset), row.wideOffset);
    if (row.utf8Offset <= row.utf8.size()) {
      EXPECT_EQ(text::Utf8Offset(text::Wide(row.utf8), row.wideOffset), row.utf8Offset);
    }
  }
}

}  // namespace
