// The Win32 front end and the Windows services together on names beyond ASCII: the real image
// scan fills the real Win32 list, typing into the list's text part completes and names the
// file, and "Alterar" hands that file to the real wallpaper call. The form's windows need an X
// display (Wine's X11 driver). The machine-wide registry, the About program and the browser are
// recorded instead: nothing here is about them.
#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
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
#include "tests/windows/frontend/window_pixels.h"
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

// The program's own Portuguese texts under any code page, read back through the W calls: a
// conversion to a code page that cannot spell them would show "Pap?is de Parede Existente".
TEST_F(Win32FormTextTest, TheProgramsOwnTextsShowWhole) {
  int withText = 0;
  for (const ui::Control* control : form.controls()) {
    if (control->caption().empty() || control == &form.ComboBox1) {
      continue;
    }
    SCOPED_TRACE(control->caption());
    ++withText;
    EXPECT_NE(velmora_test::FindChildWithText(window, control->caption()), nullptr);
  }
  EXPECT_GT(withText, 0);
  for (const char* text : {"Papéis de Parede Existente", "Tempo de Mudança ", "Mudar Automático"}) {
    EXPECT_NE(velmora_test::FindChildWithText(window, text), nullptr) << text;
  }
  std::wstring title(64, L'\0');
  title.resize(static_cast<std::size_t>(GetWindowTextW(window, title.data(), 64)));
  EXPECT_EQ(title, Wide(form.caption()));
}

// A name typed through the program's own message loop, as the keyboard and the input method
// deliver it: a two-byte letter of the code page as two WM_CHAR bytes, or whole as WM_IME_CHAR.
// Each letter must arrive whole, complete the name and make it the wallpaper.
TEST_F(Win32FormTextTest, TwoByteLettersTypedThroughTheMessageLoopComplete) {
  const std::string name = "富士山.bmp";
  if (!InSystemCodePage(name)) {
    GTEST_SKIP() << "code page " << GetACP() << " cannot spell " << name;
  }
  const std::wstring typed = L"\x5bcc\x58eb";  // 富士
  const HWND change = velmora_test::FindChildWithText(window, "Alterar");
  ASSERT_NE(change, nullptr);
  struct Way {
    const char* name;
    void (*post)(HWND, const std::wstring&);
  };
  const Way ways[] = {
      {"WM_CHAR pairs in the code page",
       [](HWND edit, const std::wstring& text) {
         const std::string bytes = InSystemCodePage(velmora_test::Utf8(text)).value_or("");
         for (const char byte : bytes) {
           PostMessageA(edit, WM_CHAR, static_cast<unsigned char>(byte), 1);
         }
       }},
      {"WM_IME_CHAR",
       [](HWND edit, const std::wstring& text) {
         for (const wchar_t letter : text) {
           PostMessageW(edit, WM_IME_CHAR, letter, 1);
         }
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    SendMessageW(stage->listText, EM_SETSEL, 0, -1);
    way.post(stage->listText, typed);
    PostQuitMessage(0);
    stage->backend.runEventLoop();
    EXPECT_EQ(listTextShown(), Wide(name));
    EXPECT_EQ(form.ComboBox1.text(), name);
    SendMessageW(change, BM_CLICK, 0, 0);
    EXPECT_EQ(velmora_test::CurrentWallpaperW(), Wide(folder + name));
  }
}

// Where text drawn in font has ink, as a drawing of black on white shows it.
velmora_test::Pixels Drawn(HFONT font, const std::wstring& text) {
  HDC memory = CreateCompatibleDC(nullptr);
  HGDIOBJ oldFont = SelectObject(memory, font);
  SIZE size{};
  GetTextExtentPoint32W(memory, text.c_str(), static_cast<int>(text.size()), &size);
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof format.bmiHeader;
  format.bmiHeader.biWidth = size.cx;
  format.bmiHeader.biHeight = -size.cy;
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
  RECT all{0, 0, size.cx, size.cy};
  SetTextColor(memory, RGB(0, 0, 0));
  SetBkColor(memory, RGB(255, 255, 255));
  ExtTextOutW(memory, 0, 0, ETO_OPAQUE, &all, text.c_str(), static_cast<UINT>(text.size()),
              nullptr);
  GdiFlush();
  velmora_test::Pixels drawn{size.cx, size.cy, {}};
  const auto* pixel = static_cast<const DWORD*>(bits);
  for (int i = 0; i < size.cx * size.cy; ++i) {
    drawn.colours.push_back((pixel[i] & 0xFFFFFF) == 0xFFFFFF ? RGB(255, 255, 255) : RGB(0, 0, 0));
  }
  SelectObject(memory, oldBitmap);
  SelectObject(memory, oldFont);
  DeleteObject(bitmap);
  DeleteDC(memory);
  return drawn;
}

// How much of drawn's ink and blank the shown pixels agree with at their best place, from 0 to
// 1; ink is any colour but background.
double BestAgreement(const velmora_test::Pixels& shown, COLORREF background,
                     const velmora_test::Pixels& drawn) {
  double best = 0;
  for (int dy = 0; dy + drawn.height <= shown.height; ++dy) {
    for (int dx = 0; dx + drawn.width <= shown.width; ++dx) {
      int agreeing = 0;
      for (int y = 0; y < drawn.height; ++y) {
        for (int x = 0; x < drawn.width; ++x) {
          const bool ink = drawn.at(x, y) != RGB(255, 255, 255);
          agreeing += ink == (shown.at(dx + x, dy + y) != background) ? 1 : 0;
        }
      }
      best = std::max(best, static_cast<double>(agreeing) / (drawn.width * drawn.height));
    }
  }
  return best;
}

// Names in the system's script are drawn with its glyphs: in the list's font each letter of
// "富士山" differs from the others (a face that lacks them draws one and the same box for each),
// and the list's text part shows that drawing.
TEST_F(Win32FormTextTest, NamesInTheSystemsScriptAreDrawnWithItsGlyphs) {
  const std::string name = "富士山.bmp";
  if (!InSystemCodePage(name)) {
    GTEST_SKIP() << "code page " << GetACP() << " cannot spell " << name;
  }
  typeOver(name);
  ASSERT_EQ(listTextShown(), Wide(name));
  const auto font = reinterpret_cast<HFONT>(SendMessageW(stage->listText, WM_GETFONT, 0, 0));
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, font);
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(screen, LF_FACESIZE, face);
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  SCOPED_TRACE(velmora_test::Utf8(face));

  const std::wstring letters = L"\x5bcc\x58eb\x5c71";  // 富士山
  std::vector<velmora_test::Pixels> glyphs;
  for (const wchar_t letter : letters) {
    glyphs.push_back(Drawn(font, std::wstring(1, letter)));
    EXPECT_TRUE(
        std::count(glyphs.back().colours.begin(), glyphs.back().colours.end(), RGB(0, 0, 0)) > 0);
  }
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    for (std::size_t j = i + 1; j < glyphs.size(); ++j) {
      EXPECT_NE(glyphs[i].colours, glyphs[j].colours)
          << "letters " << i << " and " << j << " are drawn alike";
    }
  }
  // The caret goes after the name, off the letters, and nothing is shown selected.
  SendMessageW(stage->listText, EM_SETSEL, static_cast<WPARAM>(-1), 0);
  const velmora_test::Pixels shown = velmora_test::Capture(stage->listText);
  EXPECT_GT(BestAgreement(shown, GetSysColor(COLOR_WINDOW), Drawn(font, letters)), 0.95);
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
