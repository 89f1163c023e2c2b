// The Win32 front end and the Windows services together on names beyond ASCII: the real image
// scan fills the real Win32 list, typing into the list's text part completes and names the
// file, and "Alterar" hands that file to the real wallpaper call. The form's windows need an X
// display (Wine's X11 driver). The machine-wide registry, the About program and the browser are
// recorded instead: nothing here is about them.
#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/form1.h"
#include "platform/win32/file_finder_win32.h"
#include "platform/win32/profile_file_win32.h"
#include "platform/win32/wallpaper_win32.h"
#include "tests/backend/recording_services.h"
#include "tests/backend/temp_folder.h"
#include "tests/windows/code_page_names.h"
#include "tests/windows/desktop_wallpaper.h"
#include "tests/windows/window_pixels.h"
#include "ui/application.h"
#include "ui/win32/win32_backend.h"

namespace {

using velmora_test::InSystemCodePage;
using velmora_test::Wide;

// The program's file lies in the test's folder, so that folder is the one scanned.
class ProgramInFolder : public platform::ExecutablePath {
 public:
  explicit ProgramInFolder(std::string folder) : path_(std::move(folder) + "velmora.exe") {}
  std::string fullPath() const override { return path_; }
  const char* folderSeparators() const override { return "\\:"; }

 private:
  std::string path_;
};

// The first character of a UTF-8 text, whole.
std::string FirstCharacter(const std::string& utf8) {
  std::size_t end = 1;
  while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) {
    ++end;
  }
  return utf8.substr(0, end);
}

// The real form on the real scan of a folder of names beyond ASCII; one for the whole suite, as
// making and ending the windows takes seconds under Wine. Each test types over the list's text.
class Win32FormTextTest : public ::testing::Test {
 protected:
  struct Stage {
    Stage()
        : names(velmora_test::SpellableNames()),
          executable(folder.path()),
          services{executable, finder, profile, wallpaper, registry, launcher, browser},
          application(backend) {
      for (const std::string& name : names) {
        filesMade = velmora_test::WriteFileAt(folder.path() + name, velmora_test::WholeBitmap()) &&
                    filesMade;
      }
      application.setTitle("Velmora");
      form = app::CreateForm1(application, services);
      application.showMainForm(ui::ShowCommand::Normal);
      window = FindWindowA("VelmoraMainWindow", nullptr);
      list = FindWindowExA(window, nullptr, "ComboBox", nullptr);
      listText = FindWindowExA(list, nullptr, "Edit", nullptr);
    }
    ~Stage() { form.reset(); }

    const testing_backend::TempFolder folder;
    const std::vector<std::string> names;
    bool filesMade = true;
    ProgramInFolder executable;
    platform::Win32FileFinder finder;
    platform::Win32ProfileFile profile;
    platform::Win32Wallpaper wallpaper;
    testing_backend::MemoryRegistry registry;
    testing_backend::RecordingLauncher launcher;
    testing_backend::RecordingBrowser browser;
    platform::Services services;
    const velmora_test::WallpaperRestorer restorer;
    ui::win32::Win32Backend backend;
    ui::Application application;
    std::unique_ptr<app::TForm1> form;
    HWND window = nullptr;
    HWND list = nullptr;
    HWND listText = nullptr;
  };

  static void SetUpTestSuite() { stage = std::make_unique<Stage>(); }
  static void TearDownTestSuite() { stage.reset(); }
  void SetUp() override {
    ASSERT_FALSE(names.empty());
    ASSERT_TRUE(stage->filesMade);
    ASSERT_NE(stage->listText, nullptr) << "the form's windows need an X display";
  }

  // Types text's characters one by one into the list's text part, in the code page as the
  // keyboard delivers them to an ANSI window (a letter of two bytes as two messages), after
  // selecting all that is there.
  void typeOver(const std::string& text) {
    const std::optional<std::string> typed = InSystemCodePage(text);
    ASSERT_TRUE(typed.has_value());
    SendMessageA(stage->listText, EM_SETSEL, 0, -1);
    for (const char c : *typed) {
      SendMessageA(stage->listText, WM_CHAR, static_cast<unsigned char>(c), 0);
    }
  }

  std::wstring listTextShown() const {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(list)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(list, text.data(), text.size())));
    return text;
  }

  static inline std::unique_ptr<Stage> stage;
  const std::vector<std::string>& names = stage->names;
  const std::string& folder = stage->folder.path();
  app::TForm1& form = *stage->form;
  const HWND window = stage->window;
  const HWND list = stage->list;
};

// Read through the W messages, so a name shown with "?" for a letter cannot pass.
TEST_F(Win32FormTextTest, TheListShowsTheNamesAsTheyAreOnDisk) {
  std::set<std::wstring> shown;
  const auto count = SendMessageW(list, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    std::wstring entry(static_cast<std::size_t>(SendMessageW(list, CB_GETLBTEXTLEN, i, 0)), L'\0');
    SendMessageW(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(entry.data()));
    shown.insert(entry);
  }
  std::set<std::wstring> onDisk;
  for (const std::string& name : names) {
    onDisk.insert(Wide(name));
  }
  EXPECT_EQ(shown, onDisk);
}

TEST_F(Win32FormTextTest, ATypedNameIsTheFileTheWallpaperShows) {
  const HWND change = velmora_test::FindChildWithText(window, "Alterar");
  ASSERT_NE(change, nullptr);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    typeOver(name);
    EXPECT_EQ(listTextShown(), Wide(name));
    EXPECT_EQ(form.ComboBox1.text(), name);
    SendMessageA(change, BM_CLICK, 0, 0);
    EXPECT_EQ(velmora_test::CurrentWallpaperW(), Wide(folder + name));
  }
}

// The list completes from its first letter, whatever its script.
TEST_F(Win32FormTextTest, TheFirstLetterCompletesTheName) {
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    typeOver(FirstCharacter(name));
    EXPECT_EQ(listTextShown(), Wide(name));
    EXPECT_EQ(form.ComboBox1.text(), name);
  }
}

}  // namespace
