// Completion ignores letter case for letters beyond ASCII too, by Unicode's case folding, and the
// list's order stays as it was.
#include <gtest/gtest.h>

#include "tests/backend/test_backend.h"
#include "tests/unit/completion_cases.h"
#include "text/letter_case.h"
#include "ui/application.h"
#include "ui/form.h"

namespace {

TEST(CompletionCaseTest, CompletesInAnyLetterCaseOfEveryScript) {
  completion_test::ExpectEveryCaseCompletes();
}

// Names that differ only in ASCII case keep the order they came in.
TEST(CompletionCaseTest, TheSortStaysAsItWas) {
  testing_backend::TestBackend backend;
  ui::Application application{backend};
  ui::Form form{application, "Form"};
  ui::ComboBox list{form, "ComboBox1"};
  for (const char* name : {"b.bmp", "B.bmp", "a.bmp", "É.bmp", "é.bmp"}) {
    list.addItem(name);
  }
  EXPECT_EQ(list.items(), (std::vector<std::string>{"a.bmp", "b.bmp", "B.bmp", "É.bmp", "é.bmp"}));
}

struct FoldCase {
  char32_t letter;
  char32_t folded;
};

TEST(CompletionCaseTest, FoldsTheCapitalsOfTheCommonScripts) {
  const FoldCase cases[] = {
      {U'A', U'a'}, {U'Ô', U'ô'}, {U'Ÿ', U'ÿ'}, {U'Ł', U'ł'},   {U'Ω', U'ω'}, {U'Σ', U'σ'},
      {U'ς', U'σ'}, {U'Ж', U'ж'}, {U'Ё', U'ё'}, {U'Ա', U'ա'},   {U'Ẁ', U'ẁ'}, {U'Ａ', U'ａ'},
      {U'a', U'a'}, {U'ß', U'ß'}, {U'7', U'7'}, {U'富', U'富'},
  };
  for (const FoldCase& row : cases) {
    EXPECT_EQ(text::FoldLetterCase(row.letter), row.folded) << static_cast<unsigned>(row.letter);
  }
}

// Bytes that begin no character match only themselves and end nothing early.
TEST(CompletionCaseTest, StrayBytesMatchOnlyThemselves) {
  EXPECT_EQ(text::CaseBlindPrefixLength("a\xff"
                                        "b",
                                        "A\xff"),
            2u);
  EXPECT_EQ(text::CaseBlindPrefixLength("a\xfe"
                                        "b",
                                        "A\xff"),
            std::nullopt);
  EXPECT_EQ(text::CaseBlindPrefixLength("\xc3", "\xc3\xb4"), std::nullopt);
  EXPECT_EQ(text::CaseBlindPrefixLength("Ôx", "ô"), 2u);
}

}  // namespace
