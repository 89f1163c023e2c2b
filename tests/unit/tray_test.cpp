// Going to the tray, coming back, the minimise watch and the icon's menu.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <vector>

#include "tests/backend/posix/program_harness.h"

namespace {

using testing_backend::ProgramHarness;

// The ways a user sends the program to the tray once it is on screen.
struct MinimiseWay {
  const char* name;
  // The act receives the form and the application, because the title-bar way goes through a system
  // command instead of the form.
  std::function<void(app::TForm1&, ui::Application&)> act;
};
const MinimiseWay kMinimiseWays[] = {
    {"Minimizar button", [](app::TForm1& f, ui::Application&) { f.SpeedButton2.userClick(); }},
    {"menu item", [](app::TForm1& f, ui::Application&) { f.Minimizar1.userClick(); }},
    {"Ctrl+M", [](app::TForm1& f, ui::Application&) { f.keyDown(ui::Ctrl('M')); }},
    {"title-bar minimise", [](app::TForm1&, ui::Application& a) { a.systemCommand(0xF020); }},
};

class TrayTest : public ::testing::Test {
 protected:
  // This reaches the on-screen state after Timer2's first tick: start, go to the tray at 50 ms,
  // then restore. The events are cleared so each test sees only its own.
  TrayTest() {
    h.start();
    h.backend.advance(50);
    h.form().Restaurar1.userClick();
    h.backend.events.clear();
  }
  ProgramHarness h;
};

TEST_F(TrayTest, EveryWayToMinimiseLeadsToTheSameTrayState) {
  for (const MinimiseWay& way : kMinimiseWays) {
    SCOPED_TRACE(way.name);
    // Each way must end in the same tray state and be undone by Restaurar. Across all of them the
    // form is shown only once.
    way.act(h.form(), h.application);
    EXPECT_TRUE(h.backend.applicationMinimized);
    EXPECT_FALSE(h.backend.taskbarButtonVisible);
    EXPECT_TRUE(h.backend.trayIconShown);
    EXPECT_FALSE(h.form().JvTrayIcon1.visibleTaskBar());
    h.form().Restaurar1.userClick();
    EXPECT_FALSE(h.backend.applicationMinimized);
    EXPECT_TRUE(h.backend.taskbarButtonVisible);
  }
  EXPECT_EQ(h.backend.formShowings, 1);
}

TEST_F(TrayTest, RepeatingTheCurrentStateChangesNothingVisible) {
  // Restoring while on screen, and minimising while already in the tray, record no event.
  h.form().Restaurar1.userClick();
  EXPECT_EQ(h.backend.events, (std::vector<std::string>{}));
  h.form().Minimizar1.userClick();
  h.backend.events.clear();
  h.form().Minimizar1.userClick();
  EXPECT_EQ(h.backend.events, (std::vector<std::string>{}));
}

TEST_F(TrayTest, AnotherMinimiseCommandKeepsTheTaskbarButtonUntilMinimizar) {
  // This other minimise command minimises but leaves the taskbar button. Minimizar then only hides
  // the button, so "minimize" appears once.
  h.application.systemCommand(0xF022);
  EXPECT_TRUE(h.backend.applicationMinimized);
  EXPECT_TRUE(h.backend.taskbarButtonVisible);
  h.form().Minimizar1.userClick();
  EXPECT_FALSE(h.backend.taskbarButtonVisible);
  EXPECT_EQ(h.backend.events, (std::vector<std::string>{"minimize", "taskbar hidden"}));
}

TEST_F(TrayTest, TheIconOpensTheMenuAtTheCursorAndTheWindowAtThePointer) {
  h.form().JvTrayIcon1.userContextMenu();
  h.form().userContextMenu(100, 200);
  // The icon's menu is recorded at -1, -1, which the test name calls the cursor, while the
  // window's menu opens at the point it is given.
  EXPECT_EQ(h.backend.menuPopups, (std::vector<std::pair<int, int>>{{-1, -1}, {100, 200}}));
  EXPECT_EQ(h.form().JvTrayIcon1.tooltip(), "Velmora");
}

TEST_F(TrayTest, FecharFromTheTrayEndsTheProgram) {
  h.form().Minimizar1.userClick();
  h.form().Fechar1.userClick();
  // Fechar works from the tray as well. end() then removes the icon.
  EXPECT_TRUE(h.application.terminated());
  h.end();
  EXPECT_FALSE(h.backend.trayIconShown);
}

// A session with no tray: the peer reports none before the first tick of Timer2.
class NoTrayTest : public ::testing::Test {
 protected:
  NoTrayTest() {
    h.folder_.write("one.bmp");
    h.folder_.write("two.bmp");
    h.writeSettings("[AutoStart]\r\nStatus=start\r\n[Timer]\r\nValue=3000\r\n");
    h.start();
    // The host is marked absent before Timer2's tick at 50 ms, so that tick minimises without
    // hiding the taskbar button.
    h.form().JvTrayIcon1.setHostPresent(false);
    h.backend.advance(50);
  }
  ProgramHarness h;
};

TEST_F(NoTrayTest, EveryWayToMinimiseKeepsTheTaskbarButtonAndTheRotation) {
  // The fixture's first tick of Timer2 has minimised the program already.
  std::vector<MinimiseWay> ways = {{"first tick of Timer2", [](app::TForm1&, ui::Application&) {}}};
  ways.insert(ways.end(), std::begin(kMinimiseWays), std::end(kMinimiseWays));
  for (const MinimiseWay& way : ways) {
    SCOPED_TRACE(way.name);
    way.act(h.form(), h.application);
    EXPECT_TRUE(h.backend.applicationMinimized);
    EXPECT_TRUE(h.backend.taskbarButtonVisible);
    EXPECT_TRUE(h.form().JvTrayIcon1.visibleTaskBar());
    const std::size_t changes = h.wallpaper.applied.size();
    // Rotation goes on while minimised without a tray: each period adds one change.
    h.backend.advance(3000);
    EXPECT_EQ(h.wallpaper.applied.size(), changes + 1);
    // Activating the task-bar entry restores the application.
    h.application.restore();
    EXPECT_FALSE(h.backend.applicationMinimized);
  }
  EXPECT_EQ(h.backend.formShowings, 1);
}

TEST_F(NoTrayTest, RestaurarAndMinimizarRepeatedChangeNothing) {
  h.backend.events.clear();
  // Minimizar while already minimised records nothing. Two restores give a single "restore".
  h.form().Minimizar1.userClick();
  EXPECT_EQ(h.backend.events, (std::vector<std::string>{}));
  h.form().Restaurar1.userClick();
  h.form().Restaurar1.userClick();
  EXPECT_EQ(h.backend.events, (std::vector<std::string>{"restore"}));
  EXPECT_EQ(h.backend.formShowings, 1);
}

TEST_F(NoTrayTest, ATrayAppearingTakesTheProgramFromThenOn) {
  struct Case {
    const char* name;
    bool minimisedWhenTheTrayComes;
    std::vector<std::string> eventsWhenItComes;
  };
  const Case cases[] = {
      {"minimised: goes to the tray at once", true, {"taskbar hidden"}},
      {"on screen: stays there", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case builds its own harness, so the fixture's program is not used.
    ProgramHarness run;
    run.start();
    run.form().JvTrayIcon1.setHostPresent(false);
    run.backend.advance(50);
    if (!c.minimisedWhenTheTrayComes) {
      run.application.restore();
    }
    run.backend.events.clear();
    // When the tray appears while the program is minimised, the taskbar button is hidden at once.
    // When it appears while on screen, nothing happens. After that, Minimizar and Restaurar take
    // the tray path.
    run.form().JvTrayIcon1.setHostPresent(true);
    EXPECT_EQ(run.backend.events, c.eventsWhenItComes);
    EXPECT_EQ(run.backend.applicationMinimized, c.minimisedWhenTheTrayComes);
    run.form().Minimizar1.userClick();
    EXPECT_TRUE(run.backend.applicationMinimized);
    EXPECT_FALSE(run.backend.taskbarButtonVisible);
    run.form().Restaurar1.userClick();
    EXPECT_FALSE(run.backend.applicationMinimized);
    EXPECT_TRUE(run.backend.taskbarButtonVisible);
    EXPECT_EQ(run.backend.formShowings, 1);
  }
}

TEST(TrayAtStart, AnOpenBoxGoesToTheTrayWithTheWindowAndComesBack) {
  ProgramHarness h;
  h.writeSettings("[Timer]\r\nValue=3000\r\n[IniciarWindows]\r\nStatus=start\r\n");
  // The denied write makes the show step open a box during start().
  h.registry.denied = true;
  std::vector<std::string> seen;
  h.backend.onModal = [&](const ui::MessageBoxRequest& box) {
    // Timer2 still fires at 50 ms while the box is open and takes the window to the tray.
    // Restaurar, clicked inside the box, brings it back, and the form is shown only once.
    h.backend.advance(50);
    seen.push_back(box.text + (h.backend.applicationMinimized ? " in tray" : " on screen"));
    h.form().Restaurar1.userClick();
    seen.push_back(h.backend.applicationMinimized ? "in tray" : "on screen");
  };
  h.start();
  EXPECT_EQ(seen, (std::vector<std::string>{"Erro ao gravar registro! in tray", "on screen"}));
  EXPECT_EQ(h.backend.formShowings, 1);
}

}  // namespace
