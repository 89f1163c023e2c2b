// The start-at-log-on box: the registry step, its messages, and the stored status.
#include <gtest/gtest.h>

#include "tests/backend/posix/program_harness.h"

namespace {

using testing_backend::ProgramHarness;

// The fake registry keys its values by this full path, with the value name joined on after a
// backslash.
constexpr const char* kRunValue =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Run\\IniciarPrograma";

TEST(StartupRegistration, TickUntickTickWritesRemovesAndWritesAgain) {
  ProgramHarness h;
  h.start();
  auto& box = h.form().CheckBox2;
  // The stored command is the executable's path inside double quotes.
  const std::string quoted = "\"" + h.folder() + "velmora\"";

  // Tick, untick, tick gives two writes and one delete. Each click also stores the matching status
  // in IniciarWindows.
  box.userClick();
  EXPECT_EQ(h.registry.values, (std::map<std::string, std::string>{{kRunValue, quoted}}));
  EXPECT_EQ(h.profile.read(h.form().SettingsFilePath(), "IniciarWindows", "Status"), "start");
  box.userClick();
  EXPECT_TRUE(h.registry.values.empty());
  EXPECT_EQ(h.profile.read(h.form().SettingsFilePath(), "IniciarWindows", "Status"), "no start");
  box.userClick();
  EXPECT_EQ(h.registry.values.at(kRunValue), quoted);
  EXPECT_EQ(h.registry.writes, 2);
  EXPECT_EQ(h.registry.deletes, 1);
  EXPECT_TRUE(h.boxTexts().empty());
}

TEST(StartupRegistration, WithoutTheRightTheMessageShowsAndTheChoiceIsKept) {
  ProgramHarness h;
  // Every registry write or delete fails while this flag is set.
  h.registry.denied = true;
  h.start();
  h.form().CheckBox2.userClick();
  // Even when the write fails, the box stays ticked and the status follows the click. Only an
  // Information box reports the failure.
  EXPECT_TRUE(h.form().CheckBox2.checked());
  EXPECT_EQ(h.form().IniciarWindowsStatus, "start");
  ASSERT_EQ(h.backend.boxes.size(), 1u);
  EXPECT_EQ(h.backend.boxes[0].title, "Information");
  EXPECT_EQ(h.backend.boxes[0].text, "Erro ao gravar registro!");
  EXPECT_EQ(h.backend.boxes[0].icon, ui::MessageIcon::Information);

  h.form().CheckBox2.userClick();
  EXPECT_FALSE(h.form().CheckBox2.checked());
  // A failed delete has its own message. The status still becomes "no start", both in memory and
  // in the file.
  EXPECT_EQ(h.boxTexts().back(), "Erro ao apagar registro!");
  EXPECT_EQ(h.form().IniciarWindowsStatus, "no start");
  EXPECT_EQ(h.profile.read(h.form().SettingsFilePath(), "IniciarWindows", "Status"), "no start");
}

TEST(StartupRegistration, EachStartWithTheOptionOnWritesTheEntryAgain) {
  ProgramHarness h;
  // With the option stored as on, every start writes the Run entry again.
  h.writeSettings("[Timer]\r\nValue=3000\r\n[IniciarWindows]\r\nStatus=start\r\n");
  h.registry.denied = true;
  h.start();
  EXPECT_TRUE(h.form().CheckBox2.checked());
  EXPECT_EQ(h.boxTexts(), (std::vector<std::string>{"Erro ao gravar registro!"}));
  h.end();
  h.registry.denied = false;
  h.start();
  // The second start, with the right restored, writes once and adds no report.
  EXPECT_EQ(h.registry.writes, 1);
  EXPECT_EQ(h.boxTexts().size(), 1u);
}

TEST(StartupRegistration, ACapitalStartLeavesTheRegistryAlone) {
  ProgramHarness h;
  // Only lower-case "start" counts. "Start" leaves the box unticked and makes no registry call.
  h.writeSettings("[Timer]\r\nValue=3000\r\n[IniciarWindows]\r\nStatus=Start\r\n");
  h.start();
  EXPECT_FALSE(h.form().CheckBox2.checked());
  EXPECT_EQ(h.registry.writes + h.registry.deletes, 0);
}

}  // namespace
