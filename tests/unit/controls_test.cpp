// The control rules: which change runs which handler, and where its error goes.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/backend/test_backend.h"
#include "ui/application.h"
#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/edit.h"
#include "ui/exception.h"
#include "ui/form.h"
#include "ui/popup_menu.h"

namespace {

using testing_backend::TestBackend;

// The fixture shares a backend that records message boxes, an application whose title later
// appears on those boxes, and one form. It also holds two handlers: count adds one to runs, and
// fail throws ui::Exception("boom").
class ControlsTest : public ::testing::Test {
 protected:
  ControlsTest() { application.setTitle("Velmora"); }

  TestBackend backend;
  ui::Application application{backend};
  ui::Form form{application, "Form"};
  int runs = 0;
  ui::NotifyEvent count = [this](ui::Component&) { ++runs; };
  ui::NotifyEvent fail = [](ui::Component&) { throw ui::Exception("boom"); };
};

TEST_F(ControlsTest, CheckBoxRunsItsHandlerOnlyWhenTheStateChanges) {
  ui::CheckBox box(form, "CheckBox1");
  box.onClick = count;
  // Setting an unchecked box to false changes nothing, so the handler does not run. Likewise, the
  // second setChecked(true) is a no-op, while a user click toggles the box and runs the handler.
  box.setChecked(false);
  EXPECT_EQ(runs, 0);
  box.setChecked(true);
  box.setChecked(true);
  EXPECT_EQ(runs, 1);
  box.userClick();
  EXPECT_FALSE(box.checked());
  EXPECT_EQ(runs, 2);
}

TEST_F(ControlsTest, CheckBoxErrorPassesToTheSetterButAUserClickReportsIt) {
  ui::CheckBox box(form, "CheckBox1");
  box.onClick = fail;
  // Set from code, the handler's error reaches the caller, but the state has already changed. A
  // user click instead catches the error and shows it in a box, with a full stop added.
  EXPECT_THROW(box.setChecked(true), ui::Exception);
  EXPECT_TRUE(box.checked());
  EXPECT_TRUE(backend.boxes.empty());

  box.userClick();
  EXPECT_FALSE(box.checked());
  ASSERT_EQ(backend.boxes.size(), 1u);
  EXPECT_EQ(backend.boxes[0].text, "boom.");
}

TEST_F(ControlsTest, EditErrorPassesToTheSetterOnlyBeforeTheWindowExists) {
  ui::Edit edit(form, "Edit1");
  edit.onChange = fail;
  // Before createHandle the handler's error reaches setText. Afterwards it is shown in a box
  // carrying the application title and the stop icon. In both cases the new text is kept.
  EXPECT_THROW(edit.setText("5000"), ui::Exception);
  EXPECT_EQ(edit.text(), "5000");

  form.createHandle();
  EXPECT_NO_THROW(edit.setText("6000"));
  EXPECT_EQ(edit.text(), "6000");
  ASSERT_EQ(backend.boxes.size(), 1u);
  EXPECT_EQ(backend.boxes[0].title, "Velmora");
  EXPECT_EQ(backend.boxes[0].icon, ui::MessageIcon::Stop);
}

TEST_F(ControlsTest, EditRunsItsHandlerOnEveryDifferentText) {
  ui::Edit edit(form, "Edit1");
  edit.onChange = count;
  // Only a text that differs runs onChange. "" to "" and a repeated "3000" run nothing, but a
  // trailing space counts as different. User changes run it too, so the total is 2 + 2 = 4.
  edit.setText("");
  EXPECT_EQ(runs, 0);
  edit.setText("3000");
  edit.setText("3000");
  edit.setText("3000 ");
  EXPECT_EQ(runs, 2);
  edit.userChange("5");
  edit.userChange("50");
  EXPECT_EQ(runs, 4);
}

TEST(ErrorReport, AddsAFullStopOnlyAfterACharacterThatSortsAfterIt) {
  struct Row {
    const char* name;
    const char* message;
    const char* text;
  };
  // A full stop is added only when the last byte compares above '.'. '!' and '\'' are below it,
  // while '/', digits and a byte such as 0xE7 are above. An empty message stays empty.
  const Row rows[] = {
      {"letter", "Unable to write to /x/Config.wlp", "Unable to write to /x/Config.wlp."},
      {"full stop already", "Done.", "Done."},
      {"empty", "", ""},
      {"exclamation sorts before", "Erro!", "Erro!"},
      {"closing quote sorts before", "say 'x'", "say 'x'"},
      {"slash sorts after", "path/", "path/."},
      {"digit sorts after", "code 5", "code 5."},
      {"non-ASCII byte sorts after", "Mudan\xE7", "Mudan\xE7."},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ui::ErrorReportText(row.message), row.text);
  }
}

class ComboBoxTest : public ControlsTest {
 protected:
  ComboBoxTest() {
    list.onChange = count;
    // The entries are added out of order. Sorting ignores case, so "b.bmp" precedes "Beach.bmp"
    // because '.' sorts before 'e'.
    for (const char* name : {"b.bmp", "A.BMP", "c.Bmp", "Beach.bmp"}) {
      list.addItem(name);
    }
  }
  ui::ComboBox list{form, "ComboBox1"};
};

TEST_F(ComboBoxTest, KeepsEntriesSortedWithoutRegardToCase) {
  EXPECT_EQ(list.items(), (std::vector<std::string>{"A.BMP", "b.bmp", "Beach.bmp", "c.Bmp"}));
  EXPECT_EQ(list.itemIndex(), -1);
  EXPECT_EQ(list.text(), "");
}

TEST_F(ComboBoxTest, IndexRules) {
  list.setItemIndex(1);
  EXPECT_EQ(list.text(), "b.bmp");
  list.setItemIndex(1);
  EXPECT_EQ(list.text(), "b.bmp");
  // Past the last entry the text stays.
  list.setItemIndex(4);
  EXPECT_EQ(list.text(), "b.bmp");
  EXPECT_EQ(list.itemIndex(), -1);
  list.setItemIndex(3);
  EXPECT_EQ(list.text(), "c.Bmp");
  EXPECT_EQ(runs, 0) << "selecting from code raises no change event";
}

TEST_F(ComboBoxTest, TypingCompletesToTheFirstEntryInAnyCase) {
  // userTypeChar(ch, selStart, selLength) replaces the selection with ch. 'B' completes to the
  // first entry that begins with b in any case, "b.bmp" at index 1. The text keeps the typed "B"
  // and adds the rest ".bmp", selected from 1 with length 4. Each typed character raises one
  // change event.
  list.userTypeChar('B', 0, 0);
  EXPECT_EQ(list.itemIndex(), 1);
  EXPECT_EQ(list.text(), "B.bmp");
  EXPECT_EQ(list.selStart(), 1u);
  EXPECT_EQ(list.selLength(), 4u);
  // The completed rest is selected, so the next letter replaces it.
  list.userTypeChar('E', list.selStart(), list.selLength());
  EXPECT_EQ(list.itemIndex(), 2);
  EXPECT_EQ(list.text(), "BEach.bmp");
  EXPECT_EQ(runs, 2);
}

TEST_F(ComboBoxTest, ALetterNoEntryContinuesIsTypedAsUsual) {
  list.userTypeChar('c', 0, 0);
  EXPECT_EQ(list.text(), "c.Bmp");
  // 'z' replaces the selected ".Bmp" of "c.Bmp", giving "cz". No entry begins with that, so the
  // index becomes -1 and the caret sits after the z.
  list.userTypeChar('z', 1, 4);
  EXPECT_EQ(list.text(), "cz");
  EXPECT_EQ(list.itemIndex(), -1);
  EXPECT_EQ(list.selStart(), 2u);
}

TEST_F(ComboBoxTest, ACharacterOfSeveralBytesCompletesAndTypesWhole) {
  list.addItem("\xC3\xA9t\xC3\xA9.bmp");  // "été.bmp" in UTF-8
  // Selection is counted in bytes. "é" takes 2 bytes, so the rest "té.bmp" starts at 2 and is 7
  // bytes long.
  list.userTypeChar("\xC3\xA9", 0, 0);
  EXPECT_EQ(list.text(), "\xC3\xA9t\xC3\xA9.bmp");
  EXPECT_EQ(list.selStart(), 2u);
  EXPECT_EQ(list.selLength(), 7u);
  // No entry goes on with a second "é": it replaces the completed rest, caret after it.
  list.userTypeChar("\xC3\xA9", list.selStart(), list.selLength());
  EXPECT_EQ(list.text(), "\xC3\xA9\xC3\xA9");
  EXPECT_EQ(list.itemIndex(), -1);
  EXPECT_EQ(list.selStart(), 4u);
  EXPECT_EQ(runs, 2);
}

TEST_F(ComboBoxTest, BackspaceLeavesNothingSelected) {
  list.setItemIndex(2);
  // Index 2 is "Beach.bmp", which is 9 bytes long. A backspace at caret 9 with nothing selected
  // removes "p" and drops the selection of the entry. The four events come from two backspaces,
  // one userEdit and one typed letter.
  list.userBackspace(9, 0);
  EXPECT_EQ(list.text(), "Beach.bm");
  EXPECT_EQ(list.itemIndex(), -1);
  // Backspace over a completion takes the completed rest away.
  list.userEdit("", 0);
  list.userTypeChar('B', 0, 0);
  ASSERT_EQ(list.itemIndex(), 1);
  list.userBackspace(list.selStart(), list.selLength());
  EXPECT_EQ(list.text(), "B");
  EXPECT_EQ(list.itemIndex(), -1);
  EXPECT_EQ(runs, 4);
}

TEST_F(ComboBoxTest, BackspaceTakesAWholeLetterOfSeveralBytes) {
  // "ção" is 5 bytes (ç 2, ã 2, o 1). Each backspace removes one whole letter: 1 byte, then 2,
  // then 2.
  list.userEdit("ção", 5);
  list.userBackspace(5, 0);
  EXPECT_EQ(list.text(), "çã");
  EXPECT_EQ(list.selStart(), 4u);
  list.userBackspace(4, 0);
  list.userBackspace(2, 0);
  EXPECT_EQ(list.text(), "");
  EXPECT_EQ(list.selStart(), 0u);
}

TEST_F(ComboBoxTest, PickingAnEntryPutsItsNameIntoTheText) {
  list.userEdit("typed", 5);
  // userEdit and userPick each raise a change event, so runs reaches 2.
  list.userPick(0);
  EXPECT_EQ(list.text(), "A.BMP");
  EXPECT_EQ(list.itemIndex(), 0);
  EXPECT_EQ(runs, 2);
}

// A folder of 100 000 pictures: the entries arrive in the folder's order, the list sorts them,
// and typing still completes to the first entry that begins with what was typed.
TEST_F(ControlsTest, CompletionWorksOverAHundredThousandEntries) {
  constexpr int kCount = 100000;
  ui::ComboBox list{form, "ComboBox1"};
  std::vector<std::string> names;
  // Names arrive in descending order, odd numbers in lower case and even numbers in upper case.
  // "foto050000a.bmp" makes 100 001 entries in all. It sorts right after "FOTO050000.BMP", at
  // index 50001, because '.' sorts before 'a'.
  for (int i = kCount - 1; i >= 0; --i) {
    char name[32];
    std::snprintf(name, sizeof name, i % 2 ? "foto%06d.bmp" : "FOTO%06d.BMP", i);
    names.emplace_back(name);
  }
  names.emplace_back("foto050000a.bmp");
  list.addItems(std::move(names));
  ASSERT_EQ(list.items().size(), static_cast<std::size_t>(kCount + 1));
  EXPECT_EQ(list.items().front(), "FOTO000000.BMP");
  EXPECT_EQ(list.items().back(), "foto099999.bmp");

  // Typing keeps its own case, "Foto050000", and completes to index 50000 with the rest ".BMP".
  for (char c : std::string("Foto050000")) {
    list.userTypeChar(c, list.selStart(), list.selLength());
  }
  EXPECT_EQ(list.text(), "Foto050000.BMP");
  EXPECT_EQ(list.itemIndex(), 50000);
  list.userTypeChar('a', list.selStart(), list.selLength());
  EXPECT_EQ(list.text(), "Foto050000a.bmp");
  EXPECT_EQ(list.itemIndex(), 50001);
  list.userTypeChar('z', list.selStart(), list.selLength());
  EXPECT_EQ(list.text(), "Foto050000az");
  EXPECT_EQ(list.itemIndex(), -1);

  list.userEdit("", 0);
  // "foto09999" completes to the first match, 099990, which is even and so upper case. One more
  // '9' reaches the last entry, index 100000.
  for (char c : std::string("foto09999")) {
    list.userTypeChar(c, list.selStart(), list.selLength());
  }
  EXPECT_EQ(list.text(), "foto099990.BMP");
  list.userTypeChar('9', list.selStart(), list.selLength());
  EXPECT_EQ(list.text(), "foto099999.bmp");
  EXPECT_EQ(list.itemIndex(), kCount);
}

TEST_F(ControlsTest, MenuShortcutsMatchExactlyAndRunTheItem) {
  ui::PopupMenu menu(form, "PopupMenu1");
  ui::MenuItem restore(menu, "Restaurar1", "Restaurar", ui::Ctrl(ui::key::Letter('R')));
  ui::MenuItem close(menu, "Fechar1", "Fechar", ui::Alt(ui::key::kF4));
  restore.onClick = count;
  close.onClick = fail;
  form.setPopupMenu(&menu);

  // Judging by the messages, the key fields after the letter are shift, ctrl and alt. A shortcut
  // matches only with exactly its own modifiers, and keyDown returns true when a menu item used
  // the key.
  EXPECT_TRUE(form.keyDown(ui::Ctrl('R')));
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(form.keyDown({'R', true, true, false})) << "Ctrl+Shift+R";
  EXPECT_FALSE(form.keyDown({'R', false, true, true})) << "Ctrl+Alt+R";
  EXPECT_FALSE(form.keyDown({'R', false, false, false}));
  EXPECT_EQ(runs, 1);
  // The handler's error is reported and the key is still used up.
  EXPECT_TRUE(form.keyDown(ui::Alt(ui::key::kF4)));
  EXPECT_EQ(backend.boxes.size(), 1u);

  EXPECT_EQ(ui::ShortCutToText(restore.shortCut()), "Ctrl+R");
  EXPECT_EQ(ui::ShortCutToText(close.shortCut()), "Alt+F4");
  // The access key is the caption's first letter.
  EXPECT_EQ(close.accessKey(), 'F');
}

TEST_F(ControlsTest, MenuTextIsTheCaptionWithItsAccessKeyThenATabAndTheShortcut) {
  ui::PopupMenu menu(form, "PopupMenu1");
  const ui::MenuItem restaurar(menu, "Restaurar1", "Restaurar", ui::Ctrl('R'));
  const ui::MenuItem fechar(menu, "Fechar1", "Fechar", ui::Alt(ui::key::kF4));
  const ui::MenuItem marked(menu, "Item1", "Abrir &tudo", {});
  // The caption gains '&' before its first letter unless it already has one. A tab and the
  // shortcut text follow only when a shortcut is set.
  EXPECT_EQ(restaurar.menuText(), "&Restaurar\tCtrl+R");
  EXPECT_EQ(fechar.menuText(), "&Fechar\tAlt+F4");
  EXPECT_EQ(marked.menuText(), "Abrir &tudo");
}

}  // namespace
