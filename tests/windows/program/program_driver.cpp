#include "tests/windows/program/program_driver.h"

#include <iterator>
#include <vector>

namespace probe {

namespace {

// The message the program's icon reports the user's actions with, and the class of an open
// popup menu's window.
constexpr UINT kTrayCallbackMessage = WM_APP + 1;
constexpr const char* kMenuClass = "#32768";

}  // namespace

bool Program::onScreen() const {
  return IsWindowVisible(form) && IsWindowVisible(application) && !IsIconic(application);
}

bool Program::inTray() const {
  return !IsWindowVisible(form) && IsIconic(application) && !IsWindowVisible(application);
}

bool Program::findWindows() {
  form = FindWindowA("VelmoraMainWindow", "Velmora");
  application = FindWindowA("VelmoraApplication", "Velmora");
  tray = FindWindowA("VelmoraTray", nullptr);
  return form != nullptr && application != nullptr && tray != nullptr;
}

HWND Program::focus() const {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(GetWindowThreadProcessId(form, nullptr), &info);
  return info.hwndFocus;
}

bool Program::activate() const {
  SetForegroundWindow(form);
  // Under an X server the activation comes twice: at once, and again when the server's focus
  // reaches the window, which for a moment leaves no window active; a key pressed then is lost.
  // So the window must have kept the foreground and the focus unchanged for a while.
  constexpr ULONGLONG kSettledMs = 250;
  HWND settledFocus = nullptr;
  ULONGLONG since = 0;
  return wait(kStepDeadlineMs, [&] {
    HWND focused = focus();
    const bool active = GetForegroundWindow() == form && focused != nullptr &&
                        (focused == form || IsChild(form, focused));
    if (!active || focused != settledFocus) {
      settledFocus = active ? focused : nullptr;
      since = GetTickCount64();
      return false;
    }
    return GetTickCount64() - since >= kSettledMs;
  });
}

HANDLE StartProgram(const std::string& folder, bool minimized) {
  std::string commandLine = "\"" + folder + "velmora.exe\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  if (minimized) {
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWMINNOACTIVE;
  }
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.c_str(), &startup, &process)) {
    return nullptr;
  }
  CloseHandle(process.hThread);
  return process.hProcess;
}

void PressKeys(std::initializer_list<WORD> keys) {
  std::vector<INPUT> inputs;
  for (WORD key : keys) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    inputs.push_back(input);
  }
  for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = *key;
    input.ki.dwFlags = KEYEVENTF_KEYUP;
    inputs.push_back(input);
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void MovePointer(POINT at) {
  // Absolute moves go in 65536ths of the screen; each lands on the middle of its pixel.
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  input.mi.dx = (at.x * 65536 + width / 2) / width;
  input.mi.dy = (at.y * 65536 + height / 2) / height;
  SendInput(1, &input, sizeof input);
}

void ClickLeft() {
  INPUT inputs[2]{};
  inputs[0].type = INPUT_MOUSE;
  inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  inputs[1].type = INPUT_MOUSE;
  inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, inputs, sizeof(INPUT));
}

HWND OpenMenu(const Program& program, const std::function<void()>& open) {
  open();
  HWND menu = nullptr;
  const bool opened = program.wait(kStepDeadlineMs, [&] {
    menu = FindWindowA(kMenuClass, nullptr);
    return menu != nullptr && IsWindowVisible(menu);
  });
  return opened ? menu : nullptr;
}

bool ChooseFromMenu(const Program& program, const std::function<void()>& open, UINT message,
                    WPARAM key) {
  HWND menu = OpenMenu(program, open);
  if (menu == nullptr) {
    return false;
  }
  PostMessageA(menu, message, key, 0);
  return program.wait(kStepDeadlineMs, [&] { return !IsWindowVisible(menu); });
}

bool ChooseFromTrayMenu(const Program& program, char accessKey) {
  return ChooseFromMenu(
      program, [&] { PostMessageA(program.tray, kTrayCallbackMessage, 1, WM_RBUTTONUP); }, WM_CHAR,
      static_cast<WPARAM>(accessKey));
}

}  // namespace probe
