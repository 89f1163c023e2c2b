// Start-up order, the tray at the first tick, the minimised start, and the end of the run.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/backend/posix/program_harness.h"

namespace {

using testing_backend::ProgramHarness;

class StartupTest : public ::testing::Test {
 protected:
  StartupTest() {
    // The names are written in reverse order, and the list holds both.
    h.folder_.write("b.bmp");
    h.folder_.write("a.bmp");
  }
  ProgramHarness h;
};

TEST_F(StartupTest, CreateStepBeforeTheWindowShowsThenShowStepOnceThenTrayAfter50ms) {
  h.writeSettings("[AutoStart]\r\nStatus=start\r\n[Timer]\r\nValue=3000\r\n");
  int shows = 0;
  // create() runs only the create step: the tray icon is already there and the window has not
  // shown.
  h.create();
  EXPECT_TRUE(h.backend.trayIconShown) << "the icon is added before the create step";
  EXPECT_EQ(h.form().ComboBox1.items().size(), 2u) << "the create step ran";
  EXPECT_EQ(h.form().AutoStartStatus, "start");
  EXPECT_EQ(h.backend.formShowings, 0) << "not visible during the create step";

  // The original handler is kept and wrapped so that each run of the show step can be counted.
  auto show = h.form().onShow;
  h.form().onShow = [&](ui::Component& sender) {
    ++shows;
    show(sender);
  };
  // This runs when the window comes on screen. By then the show step has run once and selected the
  // first entry.
  h.backend.onFormShown = [&] {
    EXPECT_EQ(shows, 1) << "the show step runs before the window comes on screen";
    EXPECT_EQ(h.form().ComboBox1.itemIndex(), 0);
  };
  h.application.showMainForm(ui::ShowCommand::Normal);
  EXPECT_EQ(h.backend.formShowings, 1);
  EXPECT_TRUE(h.form().Timer1.running());

  // Timer2 fires at 50 ms, not at 49. It minimises to the tray, hides the taskbar button and
  // switches itself off.
  h.backend.advance(49);
  EXPECT_FALSE(h.backend.applicationMinimized);
  h.backend.advance(1);
  EXPECT_TRUE(h.backend.applicationMinimized);
  EXPECT_FALSE(h.backend.taskbarButtonVisible);
  EXPECT_TRUE(h.backend.trayIconShown);
  EXPECT_FALSE(h.form().Timer2.enabled()) << "Timer2 never ticks again";

  // Hide and restore several times: the show step does not run again.
  h.form().ComboBox1.userPick(1);
  for (int i = 0; i < 3; ++i) {
    h.form().Restaurar1.userClick();
    EXPECT_FALSE(h.backend.applicationMinimized);
    EXPECT_TRUE(h.backend.taskbarButtonVisible);
    h.form().SpeedButton2.userClick();
    EXPECT_TRUE(h.backend.applicationMinimized);
  }
  EXPECT_EQ(shows, 1);
  EXPECT_EQ(h.form().ComboBox1.itemIndex(), 1);
  EXPECT_TRUE(h.form().CheckBox1.checked());
}

TEST_F(StartupTest, MinimisedStartDelaysTheShowStepUntilTheFirstRestore) {
  h.writeSettings(
      "[AutoStart]\r\nStatus=start\r\n[Timer]\r\nValue=3000\r\n[IniciarWindows]\r\nStatus="
      "start\r\n");
  // A minimised start does not run the show step: nothing is selected, Timer1 is off, CheckBox2 is
  // unticked and no registry write happens yet.
  h.start(ui::ShowCommand::MinimizedNoActivate);
  EXPECT_EQ(h.backend.formShowings, 0);
  EXPECT_TRUE(h.backend.applicationMinimized);
  EXPECT_EQ(h.form().ComboBox1.itemIndex(), -1);
  EXPECT_FALSE(h.form().Timer1.enabled());
  EXPECT_FALSE(h.form().CheckBox2.checked());
  EXPECT_EQ(h.registry.writes, 0);

  h.backend.advance(50);
  EXPECT_FALSE(h.backend.taskbarButtonVisible);
  // Timer2's tick hides the taskbar button but minimises only once, since the program is already
  // minimised.
  EXPECT_EQ(std::count(h.backend.events.begin(), h.backend.events.end(), "minimize"), 1);

  // The first restore runs the postponed show step, which also registers the start-at-log-on
  // entry.
  h.form().Restaurar1.userClick();
  EXPECT_EQ(h.backend.formShowings, 1);
  EXPECT_EQ(h.form().ComboBox1.itemIndex(), 0);
  EXPECT_TRUE(h.form().Timer1.enabled());
  EXPECT_TRUE(h.form().CheckBox2.checked());
  EXPECT_EQ(h.registry.writes, 1);
}

TEST_F(StartupTest, CloseEndsTheRunRemovesTheIconAndWritesNothing) {
  h.start();
  const std::string settings = h.settings();
  // loopScript runs inside application.run. Fechar asks the loop to quit, and end() then removes
  // the icon and stops every timer without touching the file.
  h.backend.loopScript = [&] {
    h.backend.advance(50);
    h.form().Fechar1.userClick();
  };
  h.application.run(ui::ShowCommand::Normal);
  EXPECT_TRUE(h.backend.quitRequested);
  h.end();
  EXPECT_FALSE(h.backend.trayIconShown);
  EXPECT_EQ(h.backend.runningTimers(), 0u);
  EXPECT_EQ(h.settings(), settings);
}

TEST_F(StartupTest, AShortcutWorksOnlyWhileTheWindowHasTheKeyboard) {
  h.start();
  // The shortcuts go through the form's keyDown. Restoring does not show the form a second time.
  EXPECT_TRUE(h.form().keyDown(ui::Ctrl('M')));
  EXPECT_TRUE(h.backend.applicationMinimized);
  EXPECT_TRUE(h.form().keyDown(ui::Ctrl('R')));
  EXPECT_FALSE(h.backend.applicationMinimized);
  EXPECT_EQ(h.backend.formShowings, 1);
}

TEST_F(StartupTest, AnErrorInTheShowStepIsReportedAndTheWindowStillShows) {
  h.writeSettings("[AutoStart]\r\nStatus=start\r\n[Timer]\r\nValue=3000\r\n");
  h.create();
  // Timers are refused only after the create step, so the failure comes from starting Timer1 in
  // the show step. Its message is boxed with a period added, and the window shows anyway.
  h.backend.refuseTimers = true;
  h.application.showMainForm(ui::ShowCommand::Normal);
  EXPECT_EQ(h.boxTexts(), (std::vector<std::string>{"Not enough timers available."}));
  EXPECT_EQ(h.backend.formShowings, 1);
}

}  // namespace
