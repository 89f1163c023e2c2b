// The rules of the stored window that every front end shares: labels fit their texts, places
// follow the font away from the design resolution, the focus survives a trip to the tray, and
// which control shows which cursor, takes the focus or clicks twice.
#include <gtest/gtest.h>

#include "tests/backend/posix/program_harness.h"
#include "tests/backend/test_backend.h"
#include "ui/application.h"
#include "ui/form1_description.h"

namespace {

using testing_backend::ProgramHarness;
using testing_backend::TestBackend;

// The test backend measures 6 pixels a character at 96 pixels per inch, lines 13 high.
TEST(WindowRules, LabelsFitTheirTextsKeepingTheirLeftAndTopEdges) {
  TestBackend backend;
  ui::Application application(backend);
  ui::Form1Description form(application);
  form.loaded();
  struct Row {
    const ui::Label& label;
    int left, top, characters;
  };
  const Row rows[] = {
      {form.Label1, 8, 8, 26},     // "Papéis de Parede Existente": é is one character
      {form.Label5, 168, 188, 3},  // "ms " keeps its trailing blank
      {form.Label6, 8, 188, 17},  {form.Label7, 13, 84, 55}, {form.Label10, 5, 25, 9 + 44 + 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label.name());
    const ui::Rect& r = row.label.bounds();
    EXPECT_EQ(r.left, row.left);
    EXPECT_EQ(r.top, row.top);
    EXPECT_EQ(r.width, row.characters * 6);
    EXPECT_EQ(r.height, 13);
  }
}

TEST(WindowRules, ACaptionSetAfterLoadingRefitsTheLabel) {
  TestBackend backend;
  ui::Application application(backend);
  ui::Form1Description form(application);
  form.loaded();
  form.Label9.setCaption("abc");
  EXPECT_EQ(form.Label9.bounds().width, 18);
}

TEST(WindowRules, AwayFromTheDesignResolutionPlacesFollowTheTextHeight) {
  struct Row {
    const char* name;
    int pixelsPerInch;
    ui::Rect edit;
    int clientWidth, clientHeight, itemHeight;
  };
  // At 120 pixels per inch the text is 16 pixels high: everything grows by 16/13, rounded.
  const Row rows[] = {
      {"design resolution", 96, {110, 184, 51, 21}, 321, 275, 13},
      {"120 pixels per inch", 120, {135, 226, 63, 26}, 395, 338, 16},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TestBackend backend;
    backend.screenPixelsPerInch = row.pixelsPerInch;
    ui::Application application(backend);
    ui::Form1Description form(application);
    form.loaded();
    const ui::Rect& edit = form.Edit1.bounds();
    EXPECT_EQ(edit.left, row.edit.left);
    EXPECT_EQ(edit.top, row.edit.top);
    EXPECT_EQ(edit.width, row.edit.width);
    EXPECT_EQ(edit.height, row.edit.height);
    EXPECT_EQ(form.clientWidth(), row.clientWidth);
    EXPECT_EQ(form.clientHeight(), row.clientHeight);
    EXPECT_EQ(form.ComboBox1.itemHeight(), row.itemHeight);
    // A label still fits its text as measured at the screen's resolution.
    EXPECT_EQ(form.Label5.bounds().width, backend.measureText(form, form.Label5.caption()).width);
  }
}

TEST(WindowRules, TheFocusComesBackToTheControlThatHadItAfterTheTray) {
  ProgramHarness h;
  app::TForm1& form = h.start();
  h.backend.advance(50);
  form.Restaurar1.userClick();
  // Nothing had the focus yet: it goes to the first control in keyboard order.
  EXPECT_EQ(h.backend.focusedControl, &form.ComboBox1);

  h.backend.focusedControl = &form.Edit1;
  form.Minimizar1.userClick();
  h.backend.focusedControl = nullptr;
  form.Restaurar1.userClick();
  EXPECT_EQ(h.backend.focusedControl, &form.Edit1);
}

TEST(WindowRules, WhatEachControlShowsAndTakes) {
  ProgramHarness h;
  app::TForm1& form = h.start();
  struct Row {
    const ui::Control& control;
    ui::Cursor cursor;
    bool canFocus;
    bool doubleClickClicksAgain;
  };
  const Row rows[] = {
      {form.SpeedButton1, ui::Cursor::HandPoint, false, true},
      {form.SpeedButton4, ui::Cursor::HandPoint, false, true},
      {form.Label1, ui::Cursor::Default, false, false},
      {form.Label4, ui::Cursor::IBeam, false, false},  // the panel's
      {form.Label7, ui::Cursor::IBeam, false, false},  // its own
      {form.Label10, ui::Cursor::HandPoint, false, false},
      {form.Panel2, ui::Cursor::IBeam, false, false},
      {form.ComboBox1, ui::Cursor::Default, true, false},
      {form.Edit1, ui::Cursor::Default, true, false},
      {form.CheckBox2, ui::Cursor::Default, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.control.name());
    EXPECT_EQ(row.control.shownCursor(), row.cursor);
    EXPECT_EQ(row.control.canFocus(), row.canFocus);
    EXPECT_EQ(row.control.doubleClickClicksAgain(), row.doubleClickClicksAgain);
  }
  // Only the website label has a click handler, so only it reacts to the mouse.
  for (const ui::Label* label :
       {&form.Label1, &form.Label4, &form.Label5, &form.Label6, &form.Label7, &form.Label9}) {
    EXPECT_FALSE(label->reactsToMouse()) << label->name();
  }
  EXPECT_TRUE(form.Label10.reactsToMouse());
  EXPECT_EQ(form.firstTabStop(), &form.ComboBox1);
}

}  // namespace
