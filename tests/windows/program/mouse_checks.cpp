#include "tests/windows/program/mouse_checks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/windows/program/probe_support.h"
#include "tests/windows/program/registry_override.h"

namespace probe {

namespace {

constexpr const char* kPageAddress = "http://www.orskel.com.br/projetosorskel.html";
constexpr ULONGLONG kMoveAgainMs = 500;

// The cursor of the thread that has the foreground. Another process's cursor handles cannot be
// read back into pictures, so the checks compare handles: the program's hand, text cursor and
// arrow are three handles of its own.
HCURSOR CursorShown() {
  CURSORINFO info{};
  info.cbSize = sizeof info;
  GetCursorInfo(&info);
  return info.hCursor;
}

// The cursor the program sets when asked for the window under the pointer; sent, so that it is
// set when the call returns.
HCURSOR CursorAnswered(HWND window) {
  SendMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window),
               MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  return CursorShown();
}

POINT InClient(HWND window, int x, int y) {
  POINT at{x, y};
  ClientToScreen(window, &at);
  return at;
}

// Moves the pointer to at and waits until the program shows the cursor wanted there. Under Wine
// a move now and then reaches neither the pointer nor the window; as a hand on the mouse would,
// the probe then moves it by a pixel and back until the window answers.
bool PointAt(const Program& program, POINT at, HCURSOR wanted) {
  MovePointer(at);
  ULONGLONG moved = GetTickCount64();
  bool nudged = false;
  return program.wait(kStepDeadlineMs, [&] {
    if (CursorShown() == wanted) {
      return true;
    }
    if (GetTickCount64() - moved > kMoveAgainMs) {
      nudged = !nudged;
      MovePointer({at.x + (nudged ? 1 : 0), at.y});
      moved = GetTickCount64();
    }
    return false;
  });
}

std::string FileContent(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

}  // namespace

void CheckCursors(const Program& program, const ScreenScale& scale) {
  enum class Kind { Arrow, Hand, Text };
  HWND form = program.form;
  HWND combo = FindWindowExA(form, nullptr, "ComboBox", nullptr);
  HWND interval = FindWindowExA(form, nullptr, "Edit", nullptr);
  HWND alterar = FindChild(form, "Button", "Alterar");
  HWND website =
      FindChild(form, "Static", "Website: http://www.orskel.com.br/projetosorskel.html  ");
  HWND panel = GetParent(website);
  ASSERT_TRUE(combo != nullptr && interval != nullptr && alterar != nullptr && website != nullptr);
  ASSERT_TRUE(program.activate()) << "the window takes the foreground";

  const HCURSOR arrow = CursorAnswered(form);
  const HCURSOR hand = CursorAnswered(alterar);
  const HCURSOR text = CursorAnswered(interval);
  ASSERT_TRUE(arrow != nullptr && hand != nullptr && text != nullptr && arrow != hand &&
              arrow != text && hand != text)
      << "the window's background, \"Alterar\" and the interval field give three cursors";
  auto handle = [&](Kind kind) {
    return kind == Kind::Arrow ? arrow : kind == Kind::Hand ? hand : text;
  };

  RECT comboFrame{};
  GetWindowRect(combo, &comboFrame);
  struct Spot {
    const char* name;
    POINT at;
    Kind expected;
  };
  const POINT background = InClient(form, scale(3), scale(100));
  const Spot spots[] = {
      {"the window's background", background, Kind::Arrow},
      {"Label1", Middle(FindChild(form, "Static", "Pap\xe9is de Parede Existente")), Kind::Arrow},
      {"Label5", Middle(FindChild(form, "Static", "ms ")), Kind::Arrow},
      {"Label6",
       Middle(FindChild(form, "Static",
                        "Tempo de Mudan\xe7"
                        "a ")),
       Kind::Arrow},
      {"CheckBox1", Middle(FindChild(form, "Button", "Mudar Autom\xe1tico")), Kind::Arrow},
      {"CheckBox2", Middle(FindChild(form, "Button", "Iniciar com o Windows")), Kind::Arrow},
      {"the image list's drop-down button",
       {comboFrame.right - scale(4), comboFrame.top + scale(10)},
       Kind::Arrow},
      {"SpeedButton1", Middle(alterar), Kind::Hand},
      {"SpeedButton2", Middle(FindChild(form, "Button", "Minimizar")), Kind::Hand},
      {"SpeedButton4", Middle(FindChild(form, "Button", "Sobre ")), Kind::Hand},
      {"Label10", Middle(website), Kind::Hand},
      {"Edit1", Middle(interval), Kind::Text},
      {"the image list's text", Middle(FindWindowExA(combo, nullptr, "Edit", nullptr)), Kind::Text},
      {"Panel2's background", InClient(panel, scale(150), scale(50)), Kind::Text},
      {"Label4", Middle(FindChild(form, "Static", "Programa p/ alterar Velmora ")), Kind::Text},
      {"Label7",
       Middle(FindChild(form, "Static", "Copie o programa na pasta onde se encontra as imagens .")),
       Kind::Text},
      {"Label9", Middle(FindChild(form, "Static", "Obs.Somente imagens do tipo .bmp ")),
       Kind::Text},
  };
  auto shown = [&] {
    std::ostringstream seen;
    POINT pointer{};
    GetCursorPos(&pointer);
    seen << "; pointer at " << pointer.x << "," << pointer.y << "; shown " << CursorShown()
         << " (arrow " << arrow << ", hand " << hand << ", text " << text << "), foreground "
         << GetForegroundWindow() << " (window " << form << ")";
    return seen.str();
  };
  // Each spot is reached from one with another cursor, so the cursor it shows is its own
  // answer, not the last one left standing.
  for (const Spot& spot : spots) {
    SCOPED_TRACE(spot.name);
    const bool fromArrow = spot.expected != Kind::Arrow;
    ASSERT_TRUE(
        PointAt(program, fromArrow ? background : Middle(alterar), fromArrow ? arrow : hand))
        << "the cursor changes on the way" << shown();
    EXPECT_TRUE(PointAt(program, spot.at, handle(spot.expected)))
        << "the pointer over it shows the "
        << (spot.expected == Kind::Arrow  ? "arrow"
            : spot.expected == Kind::Hand ? "pointing hand"
                                          : "text cursor")
        << shown();
  }
}

void CheckWebsiteClick(const Program& program, const std::string& browserStandIn,
                       const std::string& recordFile) {
  // Wine's own handler would hand the address on to a browser of the machine's. Its list of
  // web-address handlers is the machine part of the registry only.
  const RegistryOverride handler(
      HKEY_LOCAL_MACHINE, "Software\\Classes\\http\\shell\\open\\command", "",
      StringValue("\"" + browserStandIn + "\" \"" + recordFile + "\" \"%1\""));
  HWND website =
      FindChild(program.form, "Static", "Website: http://www.orskel.com.br/projetosorskel.html  ");
  ASSERT_NE(website, nullptr);
  ASSERT_TRUE(program.activate()) << "the window takes the foreground";
  // The click must land on the label: the pointer is there once it shows the label's hand.
  const HCURSOR hand = CursorAnswered(website);
  ASSERT_TRUE(PointAt(program, Middle(website), hand)) << "the pointer is over the website label";
  ClickLeft();
  const std::string opened = std::string(kPageAddress) + "\r\n";
  EXPECT_TRUE(program.wait(kStepDeadlineMs, [&] { return FileContent(recordFile) == opened; }))
      << "a click on the website label opens " << kPageAddress << " once; opened: \""
      << FileContent(recordFile) << "\"";
}

}  // namespace probe
