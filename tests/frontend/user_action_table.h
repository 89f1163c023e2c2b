// One table of what a user does to the main window and what the control objects hold
// afterwards, run by each front end's tests against its real native peers through a driver of its
// own, so that both front ends are held to one behaviour. Native toolkit types stay in the
// drivers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ui/application.h"
#include "ui/form1_description.h"
#include "ui/shortcut.h"

namespace frontend_test {

// Key codes the rows press besides letters and F4 (the Windows virtual-key numbers).
namespace key {
constexpr std::uint16_t kBackspace = 0x08;
constexpr std::uint16_t kSpace = 0x20;
constexpr std::uint16_t kEnd = 0x23;
constexpr std::uint16_t kHome = 0x24;
}  // namespace key

// The user's hands on one front end: each call goes through that front end's own input path
// (queued window messages and the backend's loop on Win32, window-system events on Qt) and
// returns once the input has been handled.
class UserDriver {
 public:
  virtual ~UserDriver() = default;
  // A left click, and a left double-click, near the control's left edge, where its caption is.
  virtual void click(ui::Control& control) = 0;
  virtual void doubleClick(ui::Control& control) = 0;
  // Puts the keyboard focus on the control.
  virtual void focus(ui::Control& control) = 0;
  // Types UTF-8 text one character at a time where the keyboard focus is.
  virtual void type(const std::string& text) = 0;
  // Presses and releases a key with the modifiers held, where the keyboard focus is.
  virtual void press(const ui::ShortCut& key) = 0;
  // Drops the list down, as a click on its arrow does.
  virtual void dropDown(ui::ComboBox& box) = 0;
  // Clicks entry index in the dropped-down list, dropping it down first when it is not.
  virtual void pick(ui::ComboBox& box, int index) = 0;

  // What the native widgets show, to compare with their objects.
  virtual bool droppedDown(ui::ComboBox& box) = 0;
  virtual std::string shownText(ui::ComboBox& box) = 0;
  // The selected part of the list's text, as start and length in bytes of its UTF-8 text.
  virtual std::pair<std::size_t, std::size_t> shownSelection(ui::ComboBox& box) = 0;
  virtual std::string shownText(ui::Edit& edit) = 0;
  virtual bool shownChecked(ui::CheckBox& box) = 0;
};

// The main window as the program builds it, on a front end's backend, with handlers that only
// count their runs (the program's own would change the wallpaper, minimise or quit), a few
// entries in the list (the rows' own unless others are given), loaded, given its native window,
// made the main form and shown.
class ActionForm {
 public:
  explicit ActionForm(ui::Backend& backend);
  ActionForm(ui::Backend& backend, std::vector<std::string> entries);
  ActionForm(const ActionForm&) = delete;
  ActionForm& operator=(const ActionForm&) = delete;

  ui::Control& control(const std::string& name);

  ui::Application application;
  ui::Form1Description form;
  // Runs per handler name ("ComboBox1Change", "Minimizar1Click", ...).
  std::map<std::string, int> runs;
};

struct Step {
  enum class Kind { Click, DoubleClick, Focus, Type, Press, DropDown, Pick };
  explicit Step(Kind k) : kind(k) {}

  Kind kind;
  std::string control;  // Click, DoubleClick, Focus
  std::string text;     // Type
  ui::ShortCut key;     // Press
  int index = -1;       // Pick
};

Step Click(std::string control);
Step DoubleClick(std::string control);
Step Focus(std::string control);
Step Type(std::string text);
Step Press(ui::ShortCut key);
Step Backspace();
Step DropDown();
Step Pick(int index);

// The state after the steps. The defaults are the state before them: what a row leaves out
// must not have changed.
struct Expected {
  Expected& list(std::string text, int index, std::pair<std::size_t, std::size_t> selection);
  Expected& edit(std::string text);
  Expected& checked();
  Expected& ran(std::string handler, int times);

  std::string listText;
  int itemIndex = -1;
  std::pair<std::size_t, std::size_t> listSelection{0, 0};
  std::string editText = "3000";
  bool boxChecked = false;
  // Handler runs; a handler left out ran no time.
  std::map<std::string, int> runs;
};

struct UserActionRow {
  std::string name;  // letters, digits and underscores: it names the test case
  std::vector<Step> steps;
  Expected expected;
};

const std::vector<UserActionRow>& UserActionRows();
// GoogleTest names a failed case's row by its name rather than by its bytes.
void PrintTo(const UserActionRow& row, std::ostream* out);

// Performs the row's steps through the driver and checks the objects, and the native widgets
// against them, with GoogleTest assertions.
void RunUserActionRow(const UserActionRow& row, ActionForm& actionForm, UserDriver& driver);

}  // namespace frontend_test
