// TForm1's start-with-Windows box on the headless backend, with the real Win32 registry,
// settings file, folder scan and executable path under Wine: the program's folder is this test
// program's own, so its settings file lies beside velmora_windows_tests.exe for the test's run.
#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "app/form1.h"
#include "platform/win32/executable_path_win32.h"
#include "platform/win32/file_finder_win32.h"
#include "platform/win32/profile_file_win32.h"
#include "platform/win32/registry_win32.h"
#include "tests/backend/recording_services.h"
#include "tests/backend/test_backend.h"
#include "tests/windows/key_write_lock.h"
#include "tests/windows/services/registry_value.h"
#include "ui/application.h"

namespace {

using velmora_test::readMachineValue;

const std::string kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const std::string kValueName = "IniciarPrograma";

void FailTest(const std::string& what) {
  ADD_FAILURE() << what;
}

// This is the running test program's path in the code page, which the form is expected to
// register, quoted.
std::string runningExecutable() {
  char path[MAX_PATH + 1] = {};
  GetModuleFileNameA(nullptr, path, sizeof path);
  return path;
}

class Win32StartupRegistrationTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so the seven services exist before services takes
  // them, and backend exists before application uses it.
  Win32StartupRegistrationTest()
      : services{executable, finder, profile, wallpaper, registry, launcher, browser},
        application(backend) {
    application.setTitle("Velmora");
  }

  // With no Run value and no settings file, each test starts with the option off.
  void SetUp() override {
    velmora_test::removeMachineValue(kRunKey, kValueName);
    DeleteFileA(settingsPath().c_str());
  }

  void TearDown() override {
    // The form is destroyed first, so anything it does as it goes happens before the value and the
    // file are removed.
    form.reset();
    velmora_test::removeMachineValue(kRunKey, kValueName);
    DeleteFileA(settingsPath().c_str());
  }

  // The form takes its state from the settings file while it is created and shown, so tests that
  // preset the file must write it before calling this.
  app::TForm1& start() {
    form = app::CreateForm1(application, services);
    application.showMainForm(ui::ShowCommand::Normal);
    return *form;
  }

  // The settings file lies in the program's folder, beside the executable.
  static std::string settingsPath() {
    const std::string path = runningExecutable();
    // For example, C:\t\a.exe gives C:\t\Config.wlp.
    return path.substr(0, path.find_last_of('\\') + 1) + "Config.wlp";
  }
  std::string storedStatus() { return profile.read(settingsPath(), "IniciarWindows", "Status"); }
  std::optional<velmora_test::RegistryValue> runValue() const {
    return readMachineValue(kRunKey, kValueName);
  }

  platform::Win32ExecutablePath executable;
  platform::Win32FileFinder finder;
  platform::Win32ProfileFile profile;
  platform::Win32Registry registry;
  testing_backend::RecordingWallpaper wallpaper;
  testing_backend::RecordingLauncher launcher;
  testing_backend::RecordingBrowser browser;
  platform::Services services;
  testing_backend::TestBackend backend;
  ui::Application application;
  std::unique_ptr<app::TForm1> form;
};

TEST_F(Win32StartupRegistrationTest, TickUntickTickWritesRemovesAndWritesTheRunValueAgain) {
  auto& box = start().CheckBox2;
  // The registered data is the executable's path in double quotes, stored with its terminating
  // zero.
  const std::string quoted = "\"" + runningExecutable() + "\"";
  ASSERT_FALSE(box.checked());
  ASSERT_FALSE(runValue().has_value());

  // Each click flips the box. On the registry side, ticking writes the Run value and unticking
  // removes it, while the settings file's Status follows as "start" or "no start".
  box.userClick();
  auto stored = runValue();
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->type, static_cast<unsigned long>(REG_SZ));
  EXPECT_EQ(stored->bytes, quoted + '\0');
  EXPECT_EQ(storedStatus(), "start");

  box.userClick();
  EXPECT_FALSE(runValue().has_value());
  EXPECT_EQ(storedStatus(), "no start");

  box.userClick();
  stored = runValue();
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->bytes, quoted + '\0');
  EXPECT_EQ(storedStatus(), "start");
  // A run with no failures must show no message box.
  EXPECT_TRUE(backend.boxes.empty());
}

TEST_F(Win32StartupRegistrationTest, AStartWithTheOptionOnWritesTheRunValue) {
  // The settings file is written before start, so the form reads "start" as it opens.
  ASSERT_TRUE(profile.write(settingsPath(), "IniciarWindows", "Status", "start"));
  EXPECT_TRUE(start().CheckBox2.checked());
  const auto stored = runValue();
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->bytes, "\"" + runningExecutable() + "\"" + '\0');
  EXPECT_TRUE(backend.boxes.empty());
}

TEST_F(Win32StartupRegistrationTest, ARunKeyThatCannotBeOpenedShowsTheMessageAndKeepsTheChoice) {
  auto& box = start().CheckBox2;
  {
    // Only this click runs without the write right; the lock is lifted as the block ends.
    const velmora_test::KeyWriteLock lock(kRunKey, FailTest);
    box.userClick();
  }
  // The write failed, yet the box, the form's field and the file all keep the user's choice.
  EXPECT_TRUE(box.checked());
  EXPECT_FALSE(runValue().has_value());
  ASSERT_EQ(backend.boxes.size(), 1u);
  EXPECT_EQ(backend.boxes[0].title, "Information");
  EXPECT_EQ(backend.boxes[0].text, "Erro ao gravar registro!");
  EXPECT_EQ(form->IniciarWindowsStatus, "start");
  EXPECT_EQ(storedStatus(), "start");

  // With the right back, unticking and ticking again writes the value anew.
  box.userClick();
  box.userClick();
  ASSERT_TRUE(runValue().has_value()) << "the key opens again once the right is back";
  {
    const velmora_test::KeyWriteLock lock(kRunKey, FailTest);
    box.userClick();
  }
  // Here the delete fails, so the value stays; the box and Status still record "no start".
  EXPECT_FALSE(box.checked());
  ASSERT_EQ(backend.boxes.size(), 2u);
  EXPECT_EQ(backend.boxes[1].text, "Erro ao apagar registro!");
  EXPECT_TRUE(runValue().has_value());
  EXPECT_EQ(storedStatus(), "no start");
}

}  // namespace
