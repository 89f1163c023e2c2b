// The settings file through whole start-ups, with real files in the program's folder.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "tests/backend/posix/permission_bits.h"
#include "tests/backend/posix/program_harness.h"

namespace {

using testing_backend::ProgramHarness;

// One start-up row: the file before start (null means there is no file), the exact text expected
// after it, Edit1's text, and CheckBox1's state.
struct StartCase {
  const char* name;
  const char* before;  // nullptr: no settings file
  const char* after;
  const char* interval;
  bool autoStart;
};

// The rows show these rules: a missing file or empty Value ends up as 3000, and only "start" in
// lower case turns the automatic change on. Section and key names match whatever their letter
// case, blank-padded values are written back trimmed, and unknown lines and LF line ends are kept.
const StartCase kStarts[] = {
    {"first run", nullptr, "[Timer]\r\nValue=3000\r\n", "3000", false},
    {"stored 5000 kept", "[Timer]\r\nValue=5000\r\n", "[Timer]\r\nValue=5000\r\n", "5000", false},
    {"empty interval becomes 3000", "[Timer]\r\nValue=\r\n", "[Timer]\r\nValue=3000\r\n", "3000",
     false},
    {"Start is not start, and stays", "[AutoStart]\r\nStatus=Start\r\n",
     "[AutoStart]\r\nStatus=Start\r\n[Timer]\r\nValue=3000\r\n", "3000", false},
    {"other letter case and blanks", "[autostart]\r\nSTATUS= start \r\n[TIMER]\r\nvalue= 4000 \r\n",
     "[autostart]\r\nSTATUS=start\r\n[TIMER]\r\nvalue=4000\r\n", "4000", true},
    {"unknown lines survive", "; mine\r\n[Other]\r\nk=v\r\n[Timer]\r\nx=1\r\nValue=7\r\n\r\n",
     "; mine\r\n[Other]\r\nk=v\r\n[Timer]\r\nx=1\r\nValue=7\r\n\r\n", "7", false},
    {"LF-only file", "[Timer]\nValue=\n[Extra]\nz=1", "[Timer]\nValue=3000\n[Extra]\nz=1", "3000",
     false},
};

TEST(SettingsLife, StartUpLeavesTheFileAsItsRulesSay) {
  for (const auto& row : kStarts) {
    SCOPED_TRACE(row.name);
    // Each row gets a fresh harness, so no file or form state carries over between rows.
    ProgramHarness h;
    if (row.before != nullptr) {
      h.writeSettings(row.before);
    }
    h.start();
    EXPECT_EQ(h.settings(), row.after);
    EXPECT_EQ(h.form().Edit1.text(), row.interval);
    EXPECT_EQ(h.form().CheckBox1.checked(), row.autoStart);
    EXPECT_FALSE(h.form().CheckBox2.checked());
    EXPECT_TRUE(h.boxTexts().empty());
  }
}

TEST(SettingsLife, AStoredIntervalOf3000IsNotWrittenAtAll) {
  ProgramHarness h;
  h.writeSettings("[Timer]\r\nValue=3000\r\n");
  // Permission bits alone may not stop the run, so the check rests on the file's inode and
  // modification nanoseconds staying the same and on no message appearing.
  chmod(h.folder().c_str(), 0555);
  chmod((h.folder() + "Config.wlp").c_str(), 0444);
  struct stat before {};
  stat((h.folder() + "Config.wlp").c_str(), &before);
  h.start();
  struct stat after {};
  stat((h.folder() + "Config.wlp").c_str(), &after);
  EXPECT_EQ(before.st_ino, after.st_ino);
  EXPECT_EQ(before.st_mtim.tv_nsec, after.st_mtim.tv_nsec);
  EXPECT_TRUE(h.boxTexts().empty());
}

TEST(SettingsLife, EveryChangeIsStoredAtOnceWithUnknownLinesKept) {
  ProgramHarness h;
  h.writeSettings("[Keep]\r\nthis=that\r\n[Timer]\r\nValue=3000\r\n");
  h.start();
  // Each text, the empty one included, is in the file as soon as it is typed. The last one, 5000,
  // stays.
  for (const char* typed : {"", "5", "50", "500", "5000"}) {
    h.form().Edit1.userChange(typed);
    EXPECT_EQ(h.profile.read(h.form().SettingsFilePath(), "Timer", "Value"), typed);
  }
  h.form().CheckBox1.userClick();
  h.form().CheckBox2.userClick();
  // New sections go after the existing ones in the order of the clicks: AutoStart first, then
  // IniciarWindows.
  EXPECT_EQ(h.settings(),
            "[Keep]\r\nthis=that\r\n[Timer]\r\nValue=5000\r\n[AutoStart]\r\nStatus=start\r\n"
            "[IniciarWindows]\r\nStatus=start\r\n");
  h.form().CheckBox1.userClick();
  // Unticking stores "no start" rather than removing the key.
  EXPECT_EQ(h.profile.read(h.form().SettingsFilePath(), "AutoStart", "Status"), "no start");
}

TEST(SettingsLife, AFolderThatCannotBeWrittenIsReportedAndTheRunGoesOn) {
  ProgramHarness h;
  // The program's folder is a plain file's name followed by "/": nothing can be created under
  // it, even by root, who ignores the permission bits.
  h.folder_.write("plain");
  // The executable is placed under a path that is a regular file, so every store to Config.wlp
  // fails.
  h.executable.setPath(h.folder() + "plain/velmora");
  auto& form = h.start();
  const std::string path = h.folder() + "plain/Config.wlp";
  // The load's store of the empty text ends the create step; the show step's "3000" reports again.
  EXPECT_EQ(h.boxTexts(), (std::vector<std::string>{"Unable to write to " + path + ".",
                                                    "Unable to write to " + path + "."}));
  // Edit1 still shows 3000 although storing it failed.
  EXPECT_EQ(form.Edit1.text(), "3000");
  form.CheckBox1.userClick();
  // The click still turns Timer1 on and sets AutoStartStatus, even though its store fails and
  // shows a third report.
  EXPECT_TRUE(form.Timer1.enabled()) << "the in-memory value keeps its new state";
  EXPECT_EQ(form.AutoStartStatus, "start");
  EXPECT_EQ(h.boxTexts().size(), 3u);
}

TEST(SettingsLife, AnErrorInTheLoadSkipsTheThirdRead) {
  const struct {
    const char* name;
    mode_t folderMode;
  } rows[] = {
      {"read-only folder", 0555},
      {"read-only file in a writable folder", 0755},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ProgramHarness h;
    // IniciarWindows is on in the file. The test expects the load's failed store to stop before it
    // is read, leaving CheckBox2 off and the registry untouched.
    const std::string before = "[Timer]\r\nValue=4000\r\n[IniciarWindows]\r\nStatus=start\r\n";
    h.writeSettings(before);
    chmod((h.folder() + "Config.wlp").c_str(), 0444);
    chmod(h.folder().c_str(), row.folderMode);
    testing_backend::PermissionBitsEnforced enforced;
    // If the process ignores permission bits the row would prove nothing, so it stops here.
    ASSERT_TRUE(enforced.enforced());
    h.start();
    const std::string path = h.folder() + "Config.wlp";
    EXPECT_EQ(h.form().Edit1.text(), "4000");
    EXPECT_EQ(h.form().IniciarWindowsStatus, "") << "the third read did not happen";
    EXPECT_FALSE(h.form().CheckBox2.checked());
    EXPECT_EQ(h.registry.writes, 0);
    EXPECT_EQ(h.boxTexts(), (std::vector<std::string>{"Unable to write to " + path + "."}));

    // Every later change reports again and keeps its new value; the file stays as it was.
    h.form().Edit1.userChange("400");
    EXPECT_EQ(h.form().Edit1.text(), "400");
    EXPECT_EQ(h.boxTexts().size(), 2u);
    EXPECT_EQ(h.settings(), before);
  }
}

}  // namespace
