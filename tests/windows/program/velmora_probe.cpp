// Starts velmora.exe and watches it from outside, as a user would: the main window appears
// centred, goes to the tray at Timer2's first tick, carries its controls with their texts,
// places and cursors, comes back and goes again by every road, and the program ends when asked.
// Each test is one run of the program, in a fresh temporary folder of its own holding a copy of
// the velmora.exe that lies beside this probe and two bitmaps.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tests/backend/temp_folder.h"
#include "tests/windows/program/control_checks.h"
#include "tests/windows/program/information_box_checks.h"
#include "tests/windows/program/mouse_checks.h"
#include "tests/windows/program/probe_support.h"
#include "tests/windows/program/program_driver.h"
#include "tests/windows/program/restore_checks.h"
#include "tests/windows/program/screen_scale.h"
#include "tests/windows/program/tray_checks.h"

namespace {

using probe::ChooseFromMenu;
using probe::ChooseFromTrayMenu;
using probe::HasChildText;
using probe::kStepDeadlineMs;
using probe::OpenMenu;
using probe::PressKeys;
using probe::Program;

constexpr DWORD kStartDeadlineMs = 60000;
constexpr DWORD kExitDeadlineMs = 30000;

constexpr const char* kDialogClass = "#32770";

std::string ProbeFolder() {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path, length);
  return folder.substr(0, folder.find_last_of('\\') + 1);
}

// A 1x1 24-bit bitmap; only the names matter until a wallpaper is set.
std::string OnePixelBitmap() {
  BITMAPINFOHEADER info{};
  info.biSize = sizeof info;
  info.biWidth = 1;
  info.biHeight = 1;
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biSizeImage = 4;
  // One blue pixel, its row padded to four bytes.
  const char pixel[4] = {'\xff', 0, 0, 0};
  BITMAPFILEHEADER file{};
  file.bfType = 0x4d42;
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + sizeof pixel;
  return std::string(reinterpret_cast<const char*>(&file), sizeof file) +
         std::string(reinterpret_cast<const char*>(&info), sizeof info) +
         std::string(pixel, sizeof pixel);
}

// The text of a string of the version resource's Portuguese (Brazil) Unicode table.
std::string VersionString(const std::vector<char>& info, const char* name) {
  char* value = nullptr;
  UINT length = 0;
  const std::string path = std::string("\\StringFileInfo\\041604B0\\") + name;
  if (!VerQueryValueA(info.data(), path.c_str(), reinterpret_cast<void**>(&value), &length) ||
      length == 0) {
    return "";
  }
  return std::string(value, length - 1);
}

// At its first showing the window, frame included, is centred on the primary screen.
void CheckCentred(HWND form) {
  RECT frame{};
  GetWindowRect(form, &frame);
  const int left = (GetSystemMetrics(SM_CXSCREEN) - (frame.right - frame.left)) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - (frame.bottom - frame.top)) / 2;
  EXPECT_TRUE(frame.left == left && frame.top == top) << "the window is centred on the screen";
}

void CheckWindowLook(const Program& program, const probe::ScreenScale& scaled) {
  RECT client{};
  GetClientRect(program.form, &client);
  EXPECT_TRUE(client.right == scaled(321) && client.bottom == scaled(275))
      << "client area " << client.right << "x" << client.bottom << " at " << scaled.pixelsPerInch()
      << " dpi";
  const LONG style = GetWindowLongA(program.form, GWL_STYLE);
  EXPECT_TRUE((style & (WS_MAXIMIZEBOX | WS_THICKFRAME)) == 0 && (style & WS_MINIMIZEBOX) != 0)
      << "minimise box only, fixed border";
  EXPECT_EQ(GetWindow(program.form, GW_OWNER), program.application)
      << "owned by the application window, which carries the task-bar button";
}

// MAINICON in the program file: one image of 24 by 24 pixels at 24 bits with its mask.
void CheckMainIcon(const std::string& programFile) {
  HMODULE program = LoadLibraryExA(programFile.c_str(), nullptr,
                                   LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  HRSRC group = program != nullptr ? FindResourceA(program, "MAINICON", RT_GROUP_ICON) : nullptr;
  const auto* directory = group != nullptr
                              ? static_cast<const BYTE*>(LockResource(LoadResource(program, group)))
                              : nullptr;
  // The group's header (reserved, type, count) and its one entry (width, height, colours,
  // reserved, planes, bits, bytes, identifier), packed.
  DWORD imageBytes = 0;
  if (directory != nullptr) {
    std::memcpy(&imageBytes, directory + 14, sizeof imageBytes);
  }
  const bool ok = directory != nullptr && SizeofResource(program, group) == 6 + 14 &&
                  directory[4] == 1 && directory[6] == 24 && directory[7] == 24 &&
                  directory[12] == 24 && imageBytes == 1864;
  EXPECT_TRUE(ok) << "MAINICON is one 24x24 24-bit image of 1864 bytes";
  if (program != nullptr) {
    FreeLibrary(program);
  }
}

void Restore(const Program& program, const std::string& from) {
  EXPECT_TRUE(ChooseFromTrayMenu(program, 'r')) << "the icon's menu chooses \"Restaurar\" " << from;
  EXPECT_TRUE(program.wait(kStepDeadlineMs, [&] { return program.onScreen(); }))
      << "\"Restaurar\" brings back the window and the task-bar button " << from;
}

// The focus starts on the image list's text part; Tab goes round the list, "Mudar
// Automático", the interval field and "Iniciar com o Windows"; the buttons never keep it.
void CheckKeyboardOrder(const Program& program) {
  HWND combo = FindWindowExA(program.form, nullptr, "ComboBox", nullptr);
  const HWND order[] = {
      FindWindowExA(combo, nullptr, "Edit", nullptr),
      FindWindowExA(program.form, nullptr, "Button", "Mudar Autom\xe1tico"),
      FindWindowExA(program.form, nullptr, "Edit", nullptr),
      FindWindowExA(program.form, nullptr, "Button", "Iniciar com o Windows"),
      FindWindowExA(combo, nullptr, "Edit", nullptr),
  };
  program.activate();
  bool ok = program.wait(kStepDeadlineMs, [&] { return program.focus() == order[0]; });
  EXPECT_TRUE(ok) << "the focus is on the image list";
  for (std::size_t i = 1; ok && i < std::size(order); ++i) {
    PressKeys({VK_TAB});
    ok = program.wait(kStepDeadlineMs, [&] { return program.focus() == order[i]; });
  }
  EXPECT_TRUE(ok) << "Tab goes round the list, the two boxes and the interval field in order";
  // Sent, so the press has been handled on return; released away from the button, so that
  // nothing is clicked.
  HWND button = FindWindowExA(program.form, nullptr, "Button", "Sobre ");
  SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  const bool kept = program.focus() == order[0];
  SendMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(200, 200));
  EXPECT_TRUE(kept) << "pressing a button leaves the focus where it was";
}

// The window's right-click menu, and the interval field's own edit menu instead over it.
void CheckRightClickMenus(const Program& program) {
  // Escape closes the menu and nothing changes.
  const bool closed = ChooseFromMenu(
      program,
      [&] {
        PostMessageA(program.form, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(program.form),
                     MAKELPARAM(200, 200));
      },
      WM_KEYDOWN, VK_ESCAPE);
  EXPECT_TRUE(closed && program.onScreen())
      << "the window's right-click menu opens and Escape closes it";
  // The edit menu has no "m" to choose.
  HWND interval = FindWindowExA(program.form, nullptr, "Edit", nullptr);
  HWND editMenu = OpenMenu(program, [&] {
    PostMessageA(interval, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(interval),
                 MAKELPARAM(200, 200));
  });
  if (editMenu != nullptr) {
    PostMessageA(editMenu, WM_CHAR, 'm', 0);
    PostMessageA(editMenu, WM_KEYDOWN, VK_ESCAPE, 0);
    program.wait(kStepDeadlineMs, [&] { return !IsWindowVisible(editMenu); });
  }
  // A sent message returns once the program has handled what the menu left behind.
  SendMessageA(program.form, WM_NULL, 0, 0);
  EXPECT_TRUE(editMenu != nullptr && program.onScreen())
      << "the interval field's right-click opens its own edit menu";
}

// Each road to the tray in turn, with "Restaurar" from the icon's menu between them.
void CheckRoadsToTheTray(const Program& program) {
  struct Road {
    const char* name;
    void (*send)(const Program&);
  };
  const Road roads[] = {
      {"the \"Minimizar\" button",
       [](const Program& p) {
         PostMessageA(FindWindowExA(p.form, nullptr, "Button", "Minimizar"), BM_CLICK, 0, 0);
       }},
      {"the title bar's minimise command",
       [](const Program& p) { PostMessageA(p.form, WM_SYSCOMMAND, SC_MINIMIZE, 0); }},
      {"the task-bar button's minimise command",
       [](const Program& p) { PostMessageA(p.application, WM_SYSCOMMAND, SC_MINIMIZE, 0); }},
      {"\"Minimizar\" from the right-click menu over the image list",
       [](const Program& p) {
         HWND combo = FindWindowExA(p.form, nullptr, "ComboBox", nullptr);
         HWND text = FindWindowExA(combo, nullptr, "Edit", nullptr);
         ChooseFromMenu(
             p,
             [&] {
               PostMessageA(text, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(text),
                            MAKELPARAM(200, 200));
             },
             WM_CHAR, 'm');
       }},
      {"Ctrl+M in the window",
       [](const Program& p) {
         p.activate();
         PressKeys({VK_CONTROL, 'M'});
       }},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    road.send(program);
    EXPECT_TRUE(program.wait(kStepDeadlineMs, [&] { return program.inTray(); }))
        << road.name << " sends the program to the tray";
    Restore(program, std::string("after ") + road.name);
  }
}

// An interval that is no number makes Timer1's tick fail: the error report opens with the
// other windows disabled, the icon's menu stays usable inside it, and "Fechar" from there
// ends the box and the program.
void CheckErrorReportThenFechar(const Program& program) {
  HWND edit = FindWindowExA(program.form, nullptr, "Edit", nullptr);
  SendMessageA(edit, EM_SETSEL, 0, -1);
  SendMessageA(edit, WM_CHAR, 'x', 0);
  SendMessageA(FindWindowExA(program.form, nullptr, "Button", "Mudar Autom\xe1tico"), BM_CLICK, 0,
               0);
  HWND box = nullptr;
  // Timer1 ticks 3000 ms after it was switched on.
  const bool opened = program.wait(kStepDeadlineMs + 3000, [&] {
    box = FindWindowA(kDialogClass, "Velmora");
    return box != nullptr && IsWindowVisible(box);
  });
  EXPECT_TRUE(opened && HasChildText(box, "'x' is not a valid integer value."))
      << "the tick's error opens the report \"'x' is not a valid integer value.\"";
  EXPECT_TRUE(opened && !IsWindowEnabled(program.form)) << "the main window is disabled meanwhile";
  EXPECT_TRUE(ChooseFromTrayMenu(program, 'f'))
      << "the icon's menu chooses \"Fechar\" inside the report";
}

// Keys pressed while the window is losing the foreground go nowhere, so each press comes after
// the window has the focus, and a press that the window did not answer by going away is tried
// again, up to three times; a program that ignores Alt+F4 still fails. The end itself can take
// seconds: without a window manager Wine waits up to two seconds for each window it hides.
void PressAltF4(const Program& program) {
  constexpr DWORD kAnswerDeadlineMs = 5000;
  for (int attempt = 1; attempt <= 3; ++attempt) {
    if (!program.activate()) {
      std::printf("NOTE the window did not take the focus before Alt+F4 (attempt %d)\n", attempt);
    }
    PressKeys({VK_MENU, VK_F4});
    // A window that is gone, with its program, is not visible either.
    if (program.wait(kAnswerDeadlineMs, [&] { return !IsWindowVisible(program.form); })) {
      return;
    }
    std::printf("NOTE the window stayed after Alt+F4 (attempt %d); foreground %p, focus %p\n",
                attempt, static_cast<void*>(GetForegroundWindow()),
                static_cast<void*>(program.focus()));
  }
}

// What real Windows reads from the program file before it runs it: the manifest (run as the
// user, aware of the screen's resolution, the common controls of version 6, made for Windows 7
// on), the version resource that Explorer's "Details" shows, and the oldest Windows in the PE
// header (Vista, 6.0, for the GetTickCount64 that the threading runtime imports).
TEST(ProgramFile, TellsWindowsWhatItNeeds) {
  const std::string programFile = ProbeFolder() + "velmora.exe";
  HMODULE program = LoadLibraryExA(programFile.c_str(), nullptr,
                                   LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(program, nullptr);
  HRSRC found = FindResourceA(program, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
  ASSERT_NE(found, nullptr) << "the application manifest, resource 1 of type RT_MANIFEST";
  const std::string manifest(static_cast<const char*>(LockResource(LoadResource(program, found))),
                             SizeofResource(program, found));
  FreeLibrary(program);
  for (const char* part : {"<requestedExecutionLevel level=\"asInvoker\"",
                           "<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/"
                           "WindowsSettings\">true</dpiAware>",
                           "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
                           "<supportedOS Id=\"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}\"/>",
                           "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>"}) {
    EXPECT_NE(manifest.find(part), std::string::npos) << part << "\nin\n" << manifest;
  }

  DWORD ignored = 0;
  std::vector<char> info(GetFileVersionInfoSizeA(programFile.c_str(), &ignored));
  ASSERT_FALSE(info.empty()) << "a version resource";
  ASSERT_TRUE(
      GetFileVersionInfoA(programFile.c_str(), 0, static_cast<DWORD>(info.size()), info.data()));
  EXPECT_EQ(VersionString(info, "ProductName"), "Velmora");
  EXPECT_EQ(VersionString(info, "FileVersion"), VELMORA_VERSION);
  EXPECT_EQ(VersionString(info, "ProductVersion"), VELMORA_VERSION);
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
  const std::string numbers = std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." +
                              std::to_string(LOWORD(fixed->dwFileVersionMS)) + "." +
                              std::to_string(HIWORD(fixed->dwFileVersionLS));
  EXPECT_EQ(numbers, VELMORA_VERSION);

  // The PE header, read from the file as the loader reads it.
  const HANDLE file = CreateFileA(programFile.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  std::vector<char> head(4096);
  DWORD got = 0;
  ReadFile(file, head.data(), static_cast<DWORD>(head.size()), &got, nullptr);
  CloseHandle(file);
  IMAGE_DOS_HEADER dos{};
  std::memcpy(&dos, head.data(), sizeof dos);
  ASSERT_LT(static_cast<DWORD>(dos.e_lfanew) + sizeof(IMAGE_NT_HEADERS64), got);
  IMAGE_NT_HEADERS64 nt{};
  std::memcpy(&nt, head.data() + dos.e_lfanew, sizeof nt);
  const IMAGE_OPTIONAL_HEADER64& optional = nt.OptionalHeader;
  EXPECT_EQ(optional.MajorOperatingSystemVersion, 6);
  EXPECT_EQ(optional.MinorOperatingSystemVersion, 0);
  EXPECT_EQ(optional.MajorSubsystemVersion, 6);
  EXPECT_EQ(optional.MinorSubsystemVersion, 0);
}

// One run: a fresh folder with the program and two bitmaps, at the screen resolution of the
// session, which the probe and the program share as every program of a Windows session does.
class ProgramRun : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CopyFileA((ProbeFolder() + "velmora.exe").c_str(), programFile().c_str(), TRUE))
        << "velmora.exe lies beside the probe and is copied to " << folder_.path();
    folder_.write("a.bmp", OnePixelBitmap());
    folder_.write("b.bmp", OnePixelBitmap());
  }

  void TearDown() override {
    if (program_.process != nullptr) {
      if (WaitForSingleObject(program_.process, 0) != WAIT_OBJECT_0) {
        TerminateProcess(program_.process, 1);
        WaitForSingleObject(program_.process, kExitDeadlineMs);
      }
      CloseHandle(program_.process);
    }
  }

  std::string programFile() const { return folder_.file("velmora.exe"); }

  // Starts the program, minimised and inactive when asked, and follows it until Timer2 has sent
  // it to the tray.
  void Start(bool minimized) {
    // The window stays on screen only until Timer2's tick, which is often due as it shows, so
    // looks at it may miss it; the watch hears of it.
    const probe::ShowingWatch showings("VelmoraMainWindow");
    program_.process = probe::StartProgram(folder_.path(), minimized);
    ASSERT_NE(program_.process, nullptr) << "velmora.exe starts";
    bool formSeen = false;
    auto watchForm = [&] {
      formSeen = formSeen || showings.seen() ||
                 (program_.form != nullptr && IsWindowVisible(program_.form));
    };
    ASSERT_TRUE(program_.wait(kStartDeadlineMs, [&] {
      const bool found = program_.findWindows();
      watchForm();
      return found;
    })) << "the program makes its windows";
    const bool inTray = program_.wait(kStepDeadlineMs, [&] {
      watchForm();
      return program_.inTray();
    });
    if (minimized) {
      EXPECT_FALSE(formSeen) << "started minimised, the window does not show";
    } else {
      EXPECT_TRUE(formSeen) << "the window titled \"Velmora\" appears";
    }
    // Without a window manager Wine waits up to two seconds for the X server to confirm that
    // the minimised application window is hidden; the deadline allows for it.
    ASSERT_TRUE(inTray) << "Timer2 hides the window and minimises and hides the application window";
  }

  // What the first showing leaves, whether the window is still on screen or in the tray.
  void CheckFirstShowing() {
    CheckCentred(program_.form);
    CheckWindowLook(program_, scale_);
    probe::CheckControlPlaces(program_.form, scale_);
    CheckMainIcon(programFile());
    probe::CheckControlTexts(program_.form);
  }

  void ExpectEnded(const std::string& ending) {
    const bool ended = WaitForSingleObject(program_.process, kExitDeadlineMs) == WAIT_OBJECT_0;
    DWORD exitCode = 1;
    GetExitCodeProcess(program_.process, &exitCode);
    EXPECT_TRUE(ended && exitCode == 0) << ending << " ends the program with exit code 0";
  }

  // Left alone, the program stores only the interval the show step falls back to.
  void ExpectOnlyTheIntervalStored() const {
    EXPECT_EQ(folder_.read("Config.wlp"), "[Timer]\r\nValue=3000\r\n");
  }

  testing_backend::TempFolder folder_;
  const probe::ScreenScale scale_;
  Program program_;
};

TEST_F(ProgramRun, EndsWhenTheWindowIsClosed) {
  ASSERT_NO_FATAL_FAILURE(Start(false));
  CheckFirstShowing();
  PostMessageA(program_.form, WM_CLOSE, 0, 0);
  ExpectEnded("WM_CLOSE");
  ExpectOnlyTheIntervalStored();
}

// The places and sizes follow the font's text height at 120 pixels per inch. A session's
// resolution is set before it starts (a change takes a new sign-in), so this runs in a session
// of its own at 120 (scripts/test-windows.sh).
TEST_F(ProgramRun, At120PixelsPerInch) {
  if (scale_.pixelsPerInch() != 120) {
    GTEST_SKIP() << "the session runs at " << scale_.pixelsPerInch() << " pixels per inch";
  }
  ASSERT_NO_FATAL_FAILURE(Start(false));
  CheckFirstShowing();
  PostMessageA(program_.form, WM_CLOSE, 0, 0);
  ExpectEnded("WM_CLOSE");
  ExpectOnlyTheIntervalStored();
}

// The window first shows at "Restaurar"; Alt+F4 ends the program.
TEST_F(ProgramRun, StartedMinimized) {
  ASSERT_NO_FATAL_FAILURE(Start(true));
  Restore(program_, "at the first showing");
  CheckFirstShowing();
  PressAltF4(program_);
  ExpectEnded("Alt+F4");
  ExpectOnlyTheIntervalStored();
}

// Round trips to the tray by every road, typing and clicks, an error report, and the end by
// "Fechar" from the icon's menu while the report is open.
TEST_F(ProgramRun, TrayRoundTripsAndFechar) {
  ASSERT_NO_FATAL_FAILURE(Start(false));
  CheckFirstShowing();
  Restore(program_, "from the tray");
  CheckKeyboardOrder(program_);
  probe::CheckUserInput(program_.form, folder_.path());
  probe::CheckRegistryFailureBox(program_.process, program_.form);
  CheckRightClickMenus(program_);
  CheckRoadsToTheTray(program_);
  CheckErrorReportThenFechar(program_);
  ExpectEnded("\"Fechar\" from the icon's menu inside the error report");
}

// The pointer over the window, a click on the website label, and the shell's task bar made
// anew.
TEST_F(ProgramRun, MouseAndShell) {
  ASSERT_NO_FATAL_FAILURE(Start(false));
  probe::CheckIconBackAfterTaskbarCreated(program_);
  Restore(program_, "from the tray");
  probe::CheckCursors(program_, scale_);
  probe::CheckWebsiteClick(program_, ProbeFolder() + "velmora_browser_stand_in.exe",
                           folder_.file("opened.txt"));
  PostMessageA(program_.form, WM_CLOSE, 0, 0);
  ExpectEnded("WM_CLOSE");
  ExpectOnlyTheIntervalStored();
}

// With the focus on "Mudar Automático", the window goes to the tray; another window covers the
// screen; "Restaurar" brings the window in front of it with the focus where it was.
TEST_F(ProgramRun, RestaurarOverACoveringWindow) {
  ASSERT_NO_FATAL_FAILURE(Start(false));
  Restore(program_, "from the tray");
  ASSERT_TRUE(program_.activate());
  const HWND check = FindWindowExA(program_.form, nullptr, "Button", "Mudar Autom\xe1tico");
  PressKeys({VK_TAB});
  ASSERT_TRUE(program_.wait(kStepDeadlineMs, [&] { return program_.focus() == check; }));
  PostMessageA(FindWindowExA(program_.form, nullptr, "Button", "Minimizar"), BM_CLICK, 0, 0);
  ASSERT_TRUE(program_.wait(kStepDeadlineMs, [&] { return program_.inTray(); }));
  probe::CheckRestoreOverACoveringWindow(program_, check);
  // Again with the window on screen, under the covering window.
  probe::CheckRestoreOverACoveringWindow(program_, check);
  PostMessageA(program_.form, WM_CLOSE, 0, 0);
  ExpectEnded("WM_CLOSE");
}

// A settings file that is a folder cannot be stored: the report is raised at the start, here a
// minimised one; "Restaurar" shows the window for the first time and must not bury the box
// under it.
TEST_F(ProgramRun, TheStartUpBoxStaysInFrontAfterRestaurar) {
  ASSERT_TRUE(CreateDirectoryA(folder_.file("Config.wlp").c_str(), nullptr));
  program_.process = probe::StartProgram(folder_.path(), true);
  ASSERT_NE(program_.process, nullptr);
  HWND box = nullptr;
  ASSERT_TRUE(program_.wait(kStartDeadlineMs, [&] {
    box = FindWindowA(kDialogClass, "Velmora");
    return program_.findWindows() && box != nullptr && IsWindowVisible(box);
  })) << "the store's failure is reported at the start";
  probe::CheckBoxInFrontAfterRestore(program_, box);
}

}  // namespace
