// Completion in the image list without regard to letter case, for letters of every script: the
// same table runs on the Linux build (Unicode's case folding) and on the Windows build (the
// system's own case rules, under Wine).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/backend/test_backend.h"
#include "ui/application.h"
#include "ui/combo_box.h"
#include "ui/form.h"

namespace completion_test {

struct CompletionCase {
  const char* name;
  const char* typed;
  // The entry completed to, or nullptr when the typed text completes to none.
  const char* entry;
  // The list's text then: what was typed, in its own case, and the rest of the entry.
  const char* text;
};

// In the order the list sorts them.
inline const std::vector<std::string> kEntries = {
    "Beach.bmp", "praia.bmp", "pôr do sol.bmp", "été.bmp", "Ωmega.bmp", "παραλία.bmp", "Пляж.bmp",
};

inline const CompletionCase kCompletionCases[] = {
    {"capital O circumflex", "PÔ", "pôr do sol.bmp", "PÔr do sol.bmp"},
    {"small o circumflex", "pô", "pôr do sol.bmp", "pôr do sol.bmp"},
    {"ASCII capitals", "PR", "praia.bmp", "PRaia.bmp"},
    {"ASCII small", "b", "Beach.bmp", "beach.bmp"},
    {"capital E acute", "ÉT", "été.bmp", "ÉTé.bmp"},
    {"small omega", "ω", "Ωmega.bmp", "ωmega.bmp"},
    {"Greek capitals", "ΠΑΡ", "παραλία.bmp", "ΠΑΡαλία.bmp"},
    {"Cyrillic small", "пл", "Пляж.bmp", "пляж.bmp"},
    {"a different letter", "PÖ", nullptr, "PÖ"},
    {"o without its mark", "POR", nullptr, "POR"},
};

// Types the case's text letter by letter into list (holding kEntries), as a user would: each
// letter after what was typed before, over the completed rest.
inline void TypeInto(ui::ComboBox& list, const std::string& typed) {
  for (std::size_t at = 0; at < typed.size();) {
    std::size_t end = at + 1;
    while (end < typed.size() && (static_cast<unsigned char>(typed[end]) & 0xC0) == 0x80) {
      ++end;
    }
    list.userTypeChar(typed.substr(at, end - at), list.selStart(), list.selLength());
    at = end;
  }
}

// Runs every case on a list of its own holding kEntries.
inline void ExpectEveryCaseCompletes() {
  testing_backend::TestBackend backend;
  ui::Application application{backend};
  ui::Form form{application, "Form"};
  for (const CompletionCase& row : kCompletionCases) {
    SCOPED_TRACE(row.name);
    ui::ComboBox list{form, "ComboBox1"};
    list.addItems(kEntries);
    ASSERT_EQ(list.items(), kEntries) << "the list's order";
    TypeInto(list, row.typed);
    EXPECT_EQ(list.text(), row.text);
    if (row.entry != nullptr) {
      ASSERT_GE(list.itemIndex(), 0);
      EXPECT_EQ(list.items()[static_cast<std::size_t>(list.itemIndex())], row.entry);
      EXPECT_EQ(list.selStart() + list.selLength(), list.text().size()) << "the rest is selected";
    } else {
      EXPECT_EQ(list.itemIndex(), -1);
    }
  }
}

}  // namespace completion_test
