/*
 * Builds the table of user-action rows and runs one row against a form. MakeRows lists steps and
 * expected end states, and UserActionRows builds them once. RunUserActionRow replays each step
 * through a UserDriver on an ActionForm, then compares the form's objects with the expectation and
 * the driver's native widgets with the objects. ActionForm counts every handler run in runs, which
 * AllRuns widens to the full handler list before comparing. Step factories and Expected's chained
 * setters let the rows read as data.
 */
#include "tests/frontend/user_action_table.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace frontend_test {

namespace {

// Sorted without regard to case, byte by byte: "Alpes.bmp", "beach.bmp", the Praia name, then
// "été.bmp", whose first byte is past every ASCII letter.
const std::string kEAcute = "\xC3\xA9";
const std::string kCCedilla = "\xC3\xA7";
const std::string kPraia = "Praia de Ipanema " + kCCedilla + "\xC3\xA3o.bmp";
const std::string kEte = kEAcute + "t" + kEAcute + ".bmp";
// These indexes follow the sorted order in the comment above, not the order in which ActionForm
// passes the entries.
constexpr int kAlpesIndex = 0;
constexpr int kPraiaIndex = 2;
constexpr int kEteIndex = 3;

// Every handler ActionForm counts; a run of a handler not listed here is never compared.
constexpr const char* kHandlers[] = {"ComboBox1Change",   "CheckBox1Click", "Edit1Change",
                                     "SpeedButton1Click", "Label10Click",   "Restaurar1Click",
                                     "Minimizar1Click",   "Fechar1Click"};

// The runs of every handler, those that never ran as 0.
std::map<std::string, int> AllRuns(const std::map<std::string, int>& runs) {
  // A handler missing from runs counts as 0, so Expected need name only the handlers it expects to
  // run.
  std::map<std::string, int> all;
  for (const char* handler : kHandlers) {
    auto found = runs.find(handler);
    all[handler] = found != runs.end() ? found->second : 0;
  }
  return all;
}

std::vector<UserActionRow> MakeRows() {
  const ui::ShortCut ctrlM = ui::Ctrl(ui::key::Letter('M'));
  const ui::ShortCut ctrlR = ui::Ctrl(ui::key::Letter('R'));
  const ui::ShortCut altF4 = ui::Alt(ui::key::kF4);
  const ui::ShortCut ctrlShiftR{ui::key::Letter('R'), true, true, false};
  const ui::ShortCut shiftEnd{key::kEnd, true, false, false};
  // Selections are byte offsets, and each typed character runs ComboBox1Change once. Completion
  // keeps what was typed and takes the rest from the entry, as "p" plus kPraia from its second
  // byte. "Pra" + kCCedilla + "a" is six bytes, so the caret ends at 6 after 5 runs. Typing "b"
  // completes to beach.bmp (1 run), then Backspace takes the completed rest (2 runs) and leaves
  // "b" with no entry chosen. In the field, Home and the selection change no text, so "4", kEAcute
  // and "5" give 3 runs and Backspace a fourth.
  std::vector<UserActionRow> rows = {
      // Typing into the list completes to the first entry that begins with what was typed, in
      // any case, and selects the completed rest so that the next character replaces it.
      {"LowerCaseLetterCompletesToTheEntry",
       {Focus("ComboBox1"), Type("p")},
       Expected()
           .list("p" + kPraia.substr(1), kPraiaIndex, {1, kPraia.size() - 1})
           .ran("ComboBox1Change", 1)},
      {"UpperCaseLetterCompletesToTheEntry",
       {Focus("ComboBox1"), Type("P")},
       Expected().list(kPraia, kPraiaIndex, {1, kPraia.size() - 1}).ran("ComboBox1Change", 1)},
      {"AccentedLetterCompletesToTheEntry",
       {Focus("ComboBox1"), Type(kEAcute)},
       Expected().list(kEte, kEteIndex, {2, kEte.size() - 2}).ran("ComboBox1Change", 1)},
      {"TextNoEntryBeginsWithIsTypedAsItIs",
       {Focus("ComboBox1"), Type("Pra" + kCCedilla + "a")},
       Expected().list("Pra" + kCCedilla + "a", -1, {6, 0}).ran("ComboBox1Change", 5)},
      {"BackspaceTakesTheCompletedRestAndLeavesNothingSelected",
       {Focus("ComboBox1"), Type("b"), Backspace()},
       Expected().list("b", -1, {1, 0}).ran("ComboBox1Change", 2)},
      {"BackspaceTakesAWholeAccentedLetter",
       {Focus("ComboBox1"), Type(kEAcute), Backspace(), Backspace()},
       Expected().list("", -1, {0, 0}).ran("ComboBox1Change", 3)},
      {"PickingAnEntryReplacesWhatWasTyped",
       {Focus("ComboBox1"), Type("b"), Pick(kPraiaIndex)},
       Expected().list(kPraia, kPraiaIndex, {0, kPraia.size()}).ran("ComboBox1Change", 2)},
      {"PickingTheFirstEntry",
       {Pick(kAlpesIndex)},
       Expected().list("Alpes.bmp", kAlpesIndex, {0, 9}).ran("ComboBox1Change", 1)},

      {"ClickFlipsTheCheckBox",
       {Click("CheckBox1")},
       Expected().checked().ran("CheckBox1Click", 1)},
      {"SpaceFlipsTheFocusedCheckBox",
       {Focus("CheckBox1"), Press({key::kSpace})},
       Expected().checked().ran("CheckBox1Click", 1)},

      // Each change of the field's text runs its handler once; the field takes any text.
      {"EachChangeOfTheFieldRunsItsHandler",
       {Focus("Edit1"), Press({key::kHome}), Press(shiftEnd), Type("4" + kEAcute + "5"),
        Backspace()},
       Expected().edit("4" + kEAcute).ran("Edit1Change", 4)},

      {"ClickRunsTheButtonOnce", {Click("SpeedButton1")}, Expected().ran("SpeedButton1Click", 1)},
      {"DoubleClickRunsTheButtonTwice",
       {DoubleClick("SpeedButton1")},
       Expected().ran("SpeedButton1Click", 2)},
      {"ClickRunsTheLinkOnce", {Click("Label10")}, Expected().ran("Label10Click", 1)},
      {"DoubleClickRunsTheLinkOnce", {DoubleClick("Label10")}, Expected().ran("Label10Click", 1)},
  };

  // The window's menu shortcuts work wherever the focus is in the window, and a key that runs an
  // item types nothing. With the list dropped down the keys go to the list's popup first; the
  // shortcuts must still reach the window.
  struct Shortcut {
    const char* name;
    ui::ShortCut key;
    const char* item;
  };
  // Each shortcut makes three rows: focus in the field, in the list, and in the list dropped down;
  // nine rows in all.
  const Shortcut shortcuts[] = {
      {"CtrlM", ctrlM, "Minimizar1Click"},
      {"CtrlR", ctrlR, "Restaurar1Click"},
      {"AltF4", altF4, "Fechar1Click"},
  };
  for (const Shortcut& shortcut : shortcuts) {
    const std::string name = shortcut.name;
    // Only the run is named; every other field keeps Expected's defaults, which the row's end
    // state must match.
    rows.push_back({name + "InTheFieldRunsItsItem",
                    {Focus("Edit1"), Press(shortcut.key)},
                    Expected().ran(shortcut.item, 1)});
    rows.push_back({name + "InTheListRunsItsItem",
                    {Focus("ComboBox1"), Press(shortcut.key)},
                    Expected().ran(shortcut.item, 1)});
    rows.push_back({name + "WithTheListDroppedDownRunsItsItem",
                    {Focus("ComboBox1"), DropDown(), Press(shortcut.key)},
                    Expected().ran(shortcut.item, 1)});
  }
  // A key with more modifiers than a shortcut is no shortcut, and no character either.
  rows.push_back(
      {"CtrlShiftRInTheFieldDoesNothing", {Focus("Edit1"), Press(ctrlShiftR)}, Expected()});
  // As in the row before, Expected() names no run, so every listed handler must have run 0 times.
  rows.push_back(
      {"CtrlShiftRInTheListDoesNothing", {Focus("ComboBox1"), Press(ctrlShiftR)}, Expected()});
  return rows;
}

}  // namespace

ActionForm::ActionForm(ui::Backend& backend)
    : ActionForm(backend, {kPraia, kEte, "Alpes.bmp", "beach.bmp"}) {}

// The handlers count into runs through closures that hold this, so they count into this object
// only; each handler name is a string literal, which outlives them.
ActionForm::ActionForm(ui::Backend& backend, std::vector<std::string> entries)
    : application(backend), form(application) {
  auto count = [this](const char* handler) {
    return [this, handler](ui::Component&) { ++runs[handler]; };
  };
  form.ComboBox1.onChange = count("ComboBox1Change");
  form.CheckBox1.onClick = count("CheckBox1Click");
  form.Edit1.onChange = count("Edit1Change");
  form.SpeedButton1.onClick = count("SpeedButton1Click");
  form.Label10.onClick = count("Label10Click");
  form.Restaurar1.onClick = count("Restaurar1Click");
  form.Minimizar1.onClick = count("Minimizar1Click");
  form.Fechar1.onClick = count("Fechar1Click");
  // Entries go in after the handlers are hooked; the form is then loaded, given a handle, made the
  // main form and shown, so each row starts on a shown form.
  form.ComboBox1.addItems(std::move(entries));
  form.loaded();
  form.createHandle();
  application.setMainForm(form);
  form.show();
}

ui::Control& ActionForm::control(const std::string& name) {
  // A linear search by name over the form's controls; the first match wins, and an unknown name
  // throws invalid_argument so a misspelt row fails.
  for (ui::Control* control : form.controls()) {
    if (control->name() == name) {
      return *control;
    }
  }
  throw std::invalid_argument("no control named " + name);
}

namespace {

// The common part of the steps that target a named control.
Step OnControl(Step::Kind kind, std::string control) {
  Step step{kind};
  step.control = std::move(control);
  return step;
}

}  // namespace

Step Click(std::string control) {
  return OnControl(Step::Kind::Click, std::move(control));
}

Step DoubleClick(std::string control) {
  return OnControl(Step::Kind::DoubleClick, std::move(control));
}

Step Focus(std::string control) {
  return OnControl(Step::Kind::Focus, std::move(control));
}

Step Type(std::string text) {
  Step step{Step::Kind::Type};
  step.text = std::move(text);
  return step;
}

Step Press(ui::ShortCut key) {
  Step step{Step::Kind::Press};
  step.key = key;
  return step;
}

// A Press of the key alone, with no modifier.
Step Backspace() {
  return Press({key::kBackspace});
}

Step DropDown() {
  return Step{Step::Kind::DropDown};
}

Step Pick(int index) {
  Step step{Step::Kind::Pick};
  step.index = index;
  return step;
}

// Each setter returns *this so that the calls chain in a row.
Expected& Expected::list(std::string text, int index,
                         std::pair<std::size_t, std::size_t> selection) {
  listText = std::move(text);
  itemIndex = index;
  listSelection = selection;
  return *this;
}

Expected& Expected::edit(std::string text) {
  editText = std::move(text);
  return *this;
}

Expected& Expected::checked() {
  boxChecked = true;
  return *this;
}

// A second call for the same handler replaces its count.
Expected& Expected::ran(std::string handler, int times) {
  runs[std::move(handler)] = times;
  return *this;
}

const std::vector<UserActionRow>& UserActionRows() {
  // Built once, on the first call, by a function-local static whose initialisation C++ makes
  // thread-safe; every later call returns the same rows.
  static const std::vector<UserActionRow> rows = MakeRows();
  return rows;
}

// googletest prints a parameter with PrintTo; only the row's name is shown, not its steps.
void PrintTo(const UserActionRow& row, std::ostream* out) {
  *out << row.name;
}

void RunUserActionRow(const UserActionRow& row, ActionForm& actionForm, UserDriver& driver) {
  ui::Form1Description& form = actionForm.form;
  for (const Step& step : row.steps) {
    switch (step.kind) {
      case Step::Kind::Click:
        driver.click(actionForm.control(step.control));
        break;
      case Step::Kind::DoubleClick:
        driver.doubleClick(actionForm.control(step.control));
        break;
      case Step::Kind::Focus:
        driver.focus(actionForm.control(step.control));
        // ASSERT_EQ returns from this function on failure, so later steps and checks are skipped;
        // the driver's focus must have reached the named control.
        ASSERT_EQ(form.peer()->focusedControl(), &actionForm.control(step.control));
        break;
      case Step::Kind::Type:
        driver.type(step.text);
        break;
      case Step::Kind::Press:
        driver.press(step.key);
        break;
      case Step::Kind::DropDown:
        driver.dropDown(form.ComboBox1);
        // Otherwise a row meant for the dropped-down list would pass without one.
        ASSERT_TRUE(driver.droppedDown(form.ComboBox1));
        break;
      case Step::Kind::Pick:
        driver.pick(form.ComboBox1, step.index);
        break;
    }
  }

  const Expected& expected = row.expected;
  // Then the objects' end state is checked against the row, every handler's count included.
  EXPECT_EQ(form.ComboBox1.text(), expected.listText);
  EXPECT_EQ(form.ComboBox1.itemIndex(), expected.itemIndex);
  EXPECT_EQ(std::make_pair(form.ComboBox1.selStart(), form.ComboBox1.selLength()),
            expected.listSelection);
  EXPECT_EQ(form.Edit1.text(), expected.editText);
  EXPECT_EQ(form.CheckBox1.checked(), expected.boxChecked);
  EXPECT_EQ(AllRuns(actionForm.runs), AllRuns(expected.runs));
  // Nothing the user did here closes the window.
  EXPECT_FALSE(actionForm.application.terminated());

  // The native widgets show what their objects hold.
  EXPECT_EQ(driver.shownText(form.ComboBox1), form.ComboBox1.text());
  // The selection is compared as a (start, length) pair, as on the object.
  EXPECT_EQ(driver.shownSelection(form.ComboBox1),
            std::make_pair(form.ComboBox1.selStart(), form.ComboBox1.selLength()));
  EXPECT_EQ(driver.shownText(form.Edit1), form.Edit1.text());
  EXPECT_EQ(driver.shownChecked(form.CheckBox1), form.CheckBox1.checked());
}

}  // namespace frontend_test
