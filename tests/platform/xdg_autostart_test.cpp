// Start at log-on on Linux: the machine-wide autostart entry, in a test's own XDG folder.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/posix/desktop_entry.h"
#include "platform/posix/registry_posix.h"
#include "tests/backend/exec_value_reader.h"
#include "tests/backend/posix/permission_bits.h"
#include "tests/backend/posix/program_harness.h"

namespace {

using testing_backend::ProgramHarness;
using testing_backend::TempFolder;

// Each path must come back from ParseExecValue as a one-element vector equal to the path itself,
// so that the quoting done by ExecValueFor and the test reader's unquoting agree on blanks, shell
// characters and multi-byte UTF-8.
TEST(DesktopEntryExec, EveryPathReadsBackAsExactlyOneArgument) {
  struct Row {
    const char* name;
    const char* path;
  };
  const Row rows[] = {
      {"plain", "/opt/velmora/velmora"},
      {"blanks", "/home/ana/My Pictures/velmora"},
      {"shell characters", "/tmp/a;|&<>*?#()~/velmora"},
      {"UTF-8", "/home/jos\xc3\xa9/\xe6\x97\xa5\xf0\x9f\x98\x80/velmora"},
      {"everything", "/tmp/ ; & ( ) # ~ * [ ] { } = @/velmora"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto exec = platform::ExecValueFor(row.path);
    ASSERT_TRUE(exec.has_value());
    EXPECT_EQ(testing_backend::ParseExecValue(*exec), std::vector<std::string>{row.path}) << *exec;
  }
  // This pins the exact form: the whole path goes inside one pair of double quotes and nothing
  // inside is escaped, so "/a b/;&x" becomes "\"/a b/;&x\"".
  EXPECT_EQ(platform::ExecValueFor("/a b/;&x"), "\"/a b/;&x\"");
}

// Paths that a reader of autostart entries would not run exactly; tests/platform runs the real
// readers on both kinds.
TEST(DesktopEntryExec, PathsNoReaderRunsExactlyHaveNoExecValue) {
  struct Row {
    const char* name;
    std::string path;
  };
  // The NUL row is built with an explicit length so that the zero byte stays inside the
  // std::string; that is why path is a std::string here and not a const char*.
  const Row rows[] = {
      {"line break", "/tmp/a\nb/velmora"},
      {"tab", "/tmp/a\tb/velmora"},
      {"other control characters", "/tmp/a\x01\x1f\x7f/velmora"},
      {"NUL", std::string("/tmp/a\0b/velmora", 15)},
      {"percent", "/tmp/100%/velmora"},
      {"backslash", "/tmp/a\\b/velmora"},
      {"double quote", "/tmp/a\"b/velmora"},
      {"single quote", "/tmp/it's/velmora"},
      {"dollar", "/tmp/$HOME/velmora"},
      {"backquote", "/tmp/`id`/velmora"},
      {"Latin-1, not UTF-8", "/home/jos\xe9/velmora"},
      {"cut UTF-8 sequence", "/tmp/\xe6\x97/velmora"},
      {"overlong slash", "/tmp/\xc0\xaf/velmora"},
      {"surrogate", "/tmp/\xed\xa0\x80/velmora"},
      {"past U+10FFFF", "/tmp/\xf4\x90\x80\x80/velmora"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_FALSE(platform::ExecValueFor(row.path).has_value());
  }
}

// Points XDG_CONFIG_DIRS at a test's folder for as long as it lives.
class XdgConfigDirs {
 public:
  explicit XdgConfigDirs(const std::string& dirs) {
    // The earlier value is kept so that the destructor can put it back.
    if (const char* old = getenv("XDG_CONFIG_DIRS")) {
      saved_ = old;
    }
    setenv("XDG_CONFIG_DIRS", dirs.c_str(), 1);
  }
  ~XdgConfigDirs() {
    // An earlier value that was empty cannot be told apart from no value, so both cases end with
    // the variable unset.
    if (saved_.empty()) {
      unsetenv("XDG_CONFIG_DIRS");
    } else {
      setenv("XDG_CONFIG_DIRS", saved_.c_str(), 1);
    }
  }

 private:
  std::string saved_;
};

// The program on the headless backend, at a path whose folder is called folderName, with the
// real autostart entry in a test's own XDG folder.
class ProgramInFolder {
 public:
  // Members are built in declaration order. dirs_ sets XDG_CONFIG_DIRS before registry_ exists,
  // and h comes before weird_, which calls h.folder().
  explicit ProgramInFolder(const std::string& folderName)
      : weird_(h.folder() + folderName + "/"), program_(weird_ + "velmora") {
    // The folder must exist so that program_ names a path inside a real directory.
    std::filesystem::create_directory(weird_);
  }

  // The argument vector of the entry's Exec line, or empty when there is no readable entry.
  std::vector<std::string> entryArgv() const {
    // An entry counts only if it starts with the header line and has the Type and Name lines;
    // anything else yields an empty vector, which never equals {program_}.
    std::string content = config_.read("autostart/IniciarPrograma.desktop");
    if (content.rfind("[Desktop Entry]\n", 0) != 0 ||
        content.find("\nType=Application\n") == std::string::npos ||
        content.find("\nName=Velmora\n") == std::string::npos) {
      return {};
    }
    auto at = content.find("\nExec=");
    if (at == std::string::npos) {
      return {};
    }
    // 6 is the length of "\nExec=", so start points at the first character of the value.
    auto start = at + 6;
    // If no newline follows the value, find returns npos and substr takes the rest of the file. A
    // value the reader cannot parse also gives an empty vector.
    return testing_backend::ParseExecValue(content.substr(start, content.find('\n', start) - start))
        .value_or(std::vector<std::string>{});
  }

  TempFolder config_;
  // config_ comes before /etc/xdg, and the first absolute folder wins (see
  // TheFirstAbsoluteConfigFolderIsUsed), so the entry lands in the test's own folder.
  XdgConfigDirs dirs_{config_.path() + ":/etc/xdg"};
  ProgramHarness h;
  std::string weird_;
  std::string program_;
  testing_backend::FixedExecutablePath executable_{program_};
  platform::PosixRegistry registry_;
  platform::Services services_{executable_, h.finder,   h.profile, h.wallpaper,
                               registry_,   h.launcher, h.browser};
  std::unique_ptr<app::TForm1> form_;

  // Each call replaces form_, so a second call starts the program afresh against the same stored
  // Config.wlp.
  app::TForm1& startProgram() {
    form_ = app::CreateForm1(h.application, services_);
    h.application.showMainForm(ui::ShowCommand::Normal);
    return *form_;
  }
  std::string stored() const {
    // Strips the harness folder prefix to get a relative path. For example, folder "/x/" and
    // weird_ "/x/a b ; & # ~/" give "a b ; & # ~/Config.wlp".
    return h.folder_.read(weird_.substr(h.folder().size()) + "Config.wlp");
  }
};

// Blanks and characters that the Exec rules quote.
class XdgAutostartTest : public ::testing::Test, protected ProgramInFolder {
 protected:
  XdgAutostartTest() : ProgramInFolder("a b ; & # ~") {}
};

// The Status line in Config.wlp uses CRLF line ends and follows each click, as does the entry
// file.
TEST_F(XdgAutostartTest, TickUntickTickWritesRemovesAndWritesTheEntryAgain) {
  auto& form = startProgram();
  form.CheckBox2.userClick();
  EXPECT_EQ(entryArgv(), std::vector<std::string>{program_});
  EXPECT_NE(stored().find("[IniciarWindows]\r\nStatus=start\r\n"), std::string::npos);
  form.CheckBox2.userClick();
  EXPECT_FALSE(config_.exists("autostart/IniciarPrograma.desktop"));
  EXPECT_NE(stored().find("[IniciarWindows]\r\nStatus=no start\r\n"), std::string::npos);
  form.CheckBox2.userClick();
  EXPECT_EQ(entryArgv(), std::vector<std::string>{program_});
  EXPECT_NE(stored().find("[IniciarWindows]\r\nStatus=start\r\n"), std::string::npos);
  EXPECT_TRUE(h.boxTexts().empty());

  // The entry is written with mode 0644, and the autostart folder holds exactly one file
  // afterwards.
  struct stat info {};
  stat((config_.path() + "autostart/IniciarPrograma.desktop").c_str(), &info);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
  // No temporary file is left beside the entry.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(config_.path() + "autostart"),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(XdgAutostartTest, RemovingAnAbsentEntryIsNoError) {
  auto& form = startProgram();
  // setChecked ticks the box without the click handler, so the next userClick unticks it and
  // removes an entry that is already gone.
  form.CheckBox2.setChecked(true);
  std::filesystem::remove(config_.path() + "autostart/IniciarPrograma.desktop");
  form.CheckBox2.userClick();
  EXPECT_TRUE(h.boxTexts().empty());
}

TEST_F(XdgAutostartTest, WithoutTheRightToWriteTheFailureShowsAtEveryStart) {
  std::filesystem::create_directory(config_.path() + "autostart");
  // 0555 lets the registry read the autostart folder but not create the entry in it.
  chmod((config_.path() + "autostart").c_str(), 0555);
  {
    testing_backend::PermissionBitsEnforced enforced;
    // Where permission bits are not enforced, the test stops here.
    ASSERT_TRUE(enforced.enforced());
    auto& form = startProgram();
    form.CheckBox2.userClick();
    // The tick stays, and Status=start is still stored (see below), even though the entry could
    // not be written.
    EXPECT_TRUE(form.CheckBox2.checked());
    EXPECT_EQ(h.boxTexts(), std::vector<std::string>{"Erro ao gravar registro!"});
    EXPECT_EQ(h.backend.boxes[0].title, "Information");
    // On the next start the stored Status=start makes the program try the write again, so the same
    // message shows a second time.
    form_.reset();
    startProgram();
    EXPECT_TRUE(form_->CheckBox2.checked());
    EXPECT_EQ(h.boxTexts(),
              (std::vector<std::string>{"Erro ao gravar registro!", "Erro ao gravar registro!"}));
  }
  EXPECT_NE(stored().find("[IniciarWindows]\r\nStatus=start\r\n"), std::string::npos);
  EXPECT_FALSE(config_.exists("autostart/IniciarPrograma.desktop"));
}

TEST(XdgAutostart, AFolderNameSomeReaderWouldNotRunShowsTheFailure) {
  // These folder names contain characters from the rejected rows of
  // PathsNoReaderRunsExactlyHaveNoExecValue, so ExecValueFor has no value for the program path.
  for (const char* folder : {"a\"b", "it's", "$HOME", "`id`", "100%", "a\\b"}) {
    SCOPED_TRACE(folder);
    ProgramInFolder program(folder);
    program.startProgram().CheckBox2.userClick();
    EXPECT_EQ(program.h.boxTexts(), std::vector<std::string>{"Erro ao gravar registro!"});
    EXPECT_FALSE(program.config_.exists("autostart/IniciarPrograma.desktop"));
    EXPECT_NE(program.stored().find("[IniciarWindows]\r\nStatus=start\r\n"), std::string::npos);
  }
}

// The program shows "Erro ao gravar registro!" for each of these (RegistryError), as for a
// folder it may not write.
TEST(XdgAutostart, APathNoReaderWouldRunIsAFailureAndWritesNothing) {
  TempFolder config;
  // Only config.path() is listed, so nothing falls back to /etc/xdg.
  XdgConfigDirs dirs(config.path());
  platform::PosixRegistry registry;
  for (const char* path : {"/tmp/a\nb/velmora", "/tmp/a\tb/velmora", "/tmp/100%/velmora",
                           "/tmp/a\\b/velmora", "/home/jos\xe9/velmora", "/tmp/a\"b/velmora",
                           "/tmp/it's/velmora", "/tmp/$HOME/velmora", "/tmp/`id`/velmora"}) {
    SCOPED_TRACE(path);
    // A string written under the LocalMachine Run key becomes the autostart entry. For a path with
    // no Exec value, setString throws before it writes any file.
    EXPECT_THROW(registry.setString(platform::RootKey::LocalMachine,
                                    "Software\\Microsoft\\Windows\\CurrentVersion\\Run",
                                    "IniciarPrograma", std::string("\"") + path + "\""),
                 platform::RegistryError);
    EXPECT_FALSE(config.exists("autostart/IniciarPrograma.desktop"));
  }
}

TEST(XdgAutostart, TheFirstAbsoluteConfigFolderIsUsed) {
  struct Row {
    const char* name;
    const char* dirs;  // nullptr: unset
    const char* folder;
  };
  const Row rows[] = {
      {"unset", nullptr, "/etc/xdg/autostart/"},
      {"empty", "", "/etc/xdg/autostart/"},
      {"first of several", "/opt/cfg:/etc/xdg", "/opt/cfg/autostart/"},
      {"trailing slash", "/opt/cfg/", "/opt/cfg/autostart/"},
      {"relative is skipped for the next absolute", "cfg:/opt/cfg:/etc/xdg", "/opt/cfg/autostart/"},
      {"nothing absolute", "cfg:other", "/etc/xdg/autostart/"},
      {"empty entries are skipped", "::/opt/cfg", "/opt/cfg/autostart/"},
  };
  // The setup value is overwritten by each row. The destructor puts back whatever XDG_CONFIG_DIRS
  // held before the test.
  XdgConfigDirs restore("/etc/xdg");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.dirs == nullptr) {
      unsetenv("XDG_CONFIG_DIRS");
    } else {
      setenv("XDG_CONFIG_DIRS", row.dirs, 1);
    }
    // The result always ends in "autostart/" with a single slash, even when the configured folder
    // already has a trailing slash.
    EXPECT_EQ(platform::PosixRegistry::AutostartFolder(), row.folder);
  }
}

}  // namespace
