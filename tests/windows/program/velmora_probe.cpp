// Starts velmora.exe from the probe's own folder and watches it from outside, as a user would:
// the main window appears centred, goes to the tray at Timer2's first tick, carries its
// controls with their texts, comes back and goes again through the icon's menu, and the
// program ends when asked. Prints one line per check and exits with the number of failures.
//
// Usage: velmora_probe.exe close|tray-menu|minimized
//   close      start, go to the tray, end by WM_CLOSE to the window
//   tray-menu  start, round trips to the tray by every road, typing and clicks, an error
//              report, end by "Fechar" from the icon's menu while the report is open
//   minimized  start with SW_SHOWMINNOACTIVE: the window first shows at "Restaurar"; end by
//              Alt+F4
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "tests/windows/program/control_checks.h"
#include "tests/windows/program/information_box_checks.h"
#include "tests/windows/program/probe_support.h"
#include "tests/windows/program/program_driver.h"

namespace {

using probe::Check;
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

// At its first showing the window, frame included, is centred on the primary screen.
void CheckCentred(HWND form) {
  RECT frame{};
  GetWindowRect(form, &frame);
  const int left = (GetSystemMetrics(SM_CXSCREEN) - (frame.right - frame.left)) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - (frame.bottom - frame.top)) / 2;
  Check(frame.left == left && frame.top == top, "the window is centred on the screen");
}

// The screen's pixels per inch, and a stored size as the window must show it there: away from
// 96, scaled by the font's text height against the 13 pixels of the design.
struct Resolution {
  int pixelsPerInch = 96;
  int textHeight = 13;

  Resolution() {
    HDC screen = GetDC(nullptr);
    pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    if (pixelsPerInch != 96) {
      HFONT font = CreateFontA(-MulDiv(8, pixelsPerInch, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                               FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                               DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "MS Sans Serif");
      HGDIOBJ old = SelectObject(screen, font);
      TEXTMETRICA metrics{};
      GetTextMetricsA(screen, &metrics);
      SelectObject(screen, old);
      DeleteObject(font);
      textHeight = metrics.tmHeight;
    }
    ReleaseDC(nullptr, screen);
  }
  int operator()(int stored) const { return MulDiv(stored, textHeight, 13); }
};

void CheckWindowLook(const Program& program) {
  const Resolution scaled;
  const std::string at = " at " + std::to_string(scaled.pixelsPerInch) + " dpi";
  RECT client{};
  GetClientRect(program.form, &client);
  Check(client.right == scaled(321) && client.bottom == scaled(275),
        "client area " + std::to_string(client.right) + "x" + std::to_string(client.bottom) + at);
  RECT button{};
  HWND alterar = FindWindowExA(program.form, nullptr, "Button", "Alterar");
  GetWindowRect(alterar, &button);
  MapWindowPoints(nullptr, program.form, reinterpret_cast<POINT*>(&button), 2);
  Check(button.left == scaled(7) && button.top == scaled(242) &&
            button.right - button.left == scaled(90) && button.bottom - button.top == scaled(25),
        "\"Alterar\" at its stored place and size" + at);
  const LONG style = GetWindowLongA(program.form, GWL_STYLE);
  Check((style & (WS_MAXIMIZEBOX | WS_THICKFRAME)) == 0 && (style & WS_MINIMIZEBOX) != 0,
        "minimise box only, fixed border");
  Check(GetWindow(program.form, GW_OWNER) == program.application,
        "owned by the application window, which carries the task-bar button");
}

// MAINICON in the program file: one image of 24 by 24 pixels at 24 bits with its mask.
void CheckMainIcon(const std::string& folder) {
  HMODULE program = LoadLibraryExA((folder + "velmora.exe").c_str(), nullptr,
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
  Check(ok, "MAINICON is one 24x24 24-bit image of 1864 bytes");
  if (program != nullptr) {
    FreeLibrary(program);
  }
}

void Restore(const Program& program, const std::string& from) {
  Check(ChooseFromTrayMenu(program, 'r'), "the icon's menu chooses \"Restaurar\" " + from);
  Check(program.wait(kStepDeadlineMs, [&] { return program.onScreen(); }),
        "\"Restaurar\" brings back the window and the task-bar button " + from);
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
  Check(ok, "the focus is on the image list");
  for (std::size_t i = 1; ok && i < std::size(order); ++i) {
    PressKeys({VK_TAB});
    ok = program.wait(kStepDeadlineMs, [&] { return program.focus() == order[i]; });
  }
  Check(ok, "Tab goes round the list, the two boxes and the interval field in order");
  // Sent, so the press has been handled on return; released away from the button, so that
  // nothing is clicked.
  HWND button = FindWindowExA(program.form, nullptr, "Button", "Sobre ");
  SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  const bool kept = program.focus() == order[0];
  SendMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(200, 200));
  Check(kept, "pressing a button leaves the focus where it was");
}

// Each road to the tray in turn, with "Restaurar" from the icon's menu between them.
void RoundTrips(const Program& program, const std::string& folder) {
  Restore(program, "from the tray");
  CheckKeyboardOrder(program);
  probe::CheckUserInput(program.form, folder);
  probe::CheckRegistryFailureBox(program.process, program.form);

  // A right-click over the window opens the same menu; Escape closes it and nothing changes.
  const bool closed = ChooseFromMenu(
      program,
      [&] {
        PostMessageA(program.form, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(program.form),
                     MAKELPARAM(200, 200));
      },
      WM_KEYDOWN, VK_ESCAPE);
  Check(closed && program.onScreen(), "the window's right-click menu opens and Escape closes it");
  // Over the interval field the edit menu opens instead, which has no "m" to choose.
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
  Check(editMenu != nullptr && program.onScreen(),
        "the interval field's right-click opens its own edit menu");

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
    road.send(program);
    Check(program.wait(kStepDeadlineMs, [&] { return program.inTray(); }),
          std::string(road.name) + " sends the program to the tray");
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
  Check(opened && HasChildText(box, "'x' is not a valid integer value."),
        "the tick's error opens the report \"'x' is not a valid integer value.\"");
  Check(opened && !IsWindowEnabled(program.form), "the main window is disabled meanwhile");
  Check(ChooseFromTrayMenu(program, 'f'), "the icon's menu chooses \"Fechar\" inside the report");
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

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "close";
  const bool minimized = mode == "minimized";
  const std::string folder = ProbeFolder();
  Program program;
  program.process = probe::StartProgram(folder, minimized);
  if (program.process == nullptr) {
    Check(false, "velmora.exe starts");
    return probe::Failures();
  }

  const bool loaded = program.wait(kStartDeadlineMs, [&] { return program.findWindows(); });
  Check(loaded, "the program makes its windows");
  bool formSeen = false;
  const bool inTray = loaded && program.wait(kStepDeadlineMs, [&] {
    formSeen = formSeen || IsWindowVisible(program.form);
    return program.inTray();
  });
  if (minimized) {
    Check(!formSeen, "started minimised, the window does not show");
  } else {
    // Timer2 sends the program to the tray about 50 ms after loading.
    Check(formSeen, "the window titled \"Velmora\" appears");
  }
  // Without a window manager Wine waits up to two seconds for the X server to confirm that the
  // minimised application window is hidden; the deadline allows for it.
  Check(inTray, "Timer2 hides the window and minimises and hides the application window");

  if (loaded) {
    if (minimized) {
      Restore(program, "at the first showing");
    }
    CheckCentred(program.form);
    CheckWindowLook(program);
    CheckMainIcon(folder);
    probe::CheckControlTexts(program.form);
  }

  std::string ending = "WM_CLOSE";
  if (inTray && mode == "tray-menu") {
    RoundTrips(program, folder);
    CheckErrorReportThenFechar(program);
    ending = "\"Fechar\" from the icon's menu inside the error report";
  } else if (minimized && loaded) {
    ending = "Alt+F4";
    PressAltF4(program);
  } else if (loaded) {
    PostMessageA(program.form, WM_CLOSE, 0, 0);
  }

  const bool ended = WaitForSingleObject(program.process, kExitDeadlineMs) == WAIT_OBJECT_0;
  DWORD exitCode = 1;
  GetExitCodeProcess(program.process, &exitCode);
  Check(ended && exitCode == 0, ending + " ends the program with exit code 0");
  if (!ended) {
    TerminateProcess(program.process, 1);
  }
  CloseHandle(program.process);
  return probe::Failures();
}
