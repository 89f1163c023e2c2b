// Starts velmora.exe from the probe's own folder and watches it from outside, as a user would
// see it: the main window appears, goes to the tray at Timer2's first tick, carries its
// controls with their texts, and the program ends when the window is closed. Prints one line
// per check and exits with the number of failed checks.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr DWORD kStartDeadlineMs = 60000;
constexpr DWORD kTrayDeadlineMs = 10000;
constexpr DWORD kExitDeadlineMs = 20000;

// The message the program's icon reports the user's actions with, and the class of an open
// popup menu's window.
constexpr UINT kTrayCallbackMessage = WM_APP + 1;
constexpr const char* kMenuClass = "#32768";

int failures = 0;

void Check(bool ok, const std::string& what) {
  std::printf("%s %s\n", ok ? "PASS" : "FAIL", what.c_str());
  std::fflush(stdout);
  if (!ok) {
    ++failures;
  }
}

std::string ProbeFolder() {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path, length);
  return folder.substr(0, folder.find_last_of('\\') + 1);
}

// Polls until ready() holds or the deadline passes; the process ending early stops it too.
template <typename Ready>
bool WaitFor(HANDLE process, DWORD deadlineMs, Ready ready) {
  const ULONGLONG end = GetTickCount64() + deadlineMs;
  while (GetTickCount64() < end) {
    if (ready()) {
      return true;
    }
    if (WaitForSingleObject(process, 1) == WAIT_OBJECT_0) {
      return ready();
    }
  }
  return false;
}

struct Child {
  std::string className;
  std::string text;
};

BOOL CALLBACK CollectChild(HWND hwnd, LPARAM collected) {
  char className[64];
  char text[256];
  GetClassNameA(hwnd, className, sizeof className);
  // GetWindowTextA does not ask another process's edit fields; the message does.
  text[0] = '\0';
  DWORD_PTR copied = 0;
  SendMessageTimeoutA(hwnd, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_BLOCK,
                      5000, &copied);
  reinterpret_cast<std::vector<Child>*>(collected)->push_back({className, text});
  return TRUE;
}

bool HasChild(const std::vector<Child>& children, const char* className, const char* text) {
  for (const Child& child : children) {
    if (lstrcmpiA(child.className.c_str(), className) == 0 && child.text == text) {
      return true;
    }
  }
  return false;
}

void CheckControls(HWND form) {
  std::vector<Child> children;
  EnumChildWindows(form, &CollectChild, reinterpret_cast<LPARAM>(&children));
  // The program's texts in code page 1252, as the ANSI calls hand them over.
  struct Expected {
    const char* className;
    const char* text;
  };
  const Expected expected[] = {
      {"Static", "Pap\xe9is de Parede Existente"},
      {"Static", "ms "},
      {"Static",
       "Tempo de Mudan\xe7"
       "a "},
      {"Static", "Programa p/ alterar Velmora "},
      {"Static", "Copie o programa na pasta onde se encontra as imagens ."},
      {"Static", "Obs.Somente imagens do tipo .bmp "},
      {"Static", "Website: http://www.orskel.com.br/projetosorskel.html  "},
      {"Button", "Alterar"},
      {"Button", "Minimizar"},
      {"Button", "Sobre "},
      {"Button", "Mudar Autom\xe1tico"},
      {"Button", "Iniciar com o Windows"},
      {"Edit", "3000"},
      // The list is sorted and the show step selects its first entry.
      {"ComboBox", "a.bmp"},
  };
  for (const Expected& item : expected) {
    Check(HasChild(children, item.className, item.text),
          std::string("control ") + item.className + " \"" + item.text + "\"");
  }
}

// Right-clicks the tray icon through its callback message, waits for the menu, and chooses an
// item by its access key.
bool ChooseFromTrayMenu(HANDLE process, HWND trayWindow, char accessKey) {
  if (trayWindow == nullptr) {
    return false;
  }
  PostMessageA(trayWindow, kTrayCallbackMessage, 1, WM_RBUTTONUP);
  HWND menu = nullptr;
  const bool opened = WaitFor(process, kTrayDeadlineMs, [&] {
    menu = FindWindowA(kMenuClass, nullptr);
    return menu != nullptr && IsWindowVisible(menu);
  });
  if (opened) {
    PostMessageA(menu, WM_CHAR, static_cast<WPARAM>(accessKey), 0);
  }
  return opened;
}

}  // namespace

// Usage: velmora_probe.exe [close|tray-menu]: how the program is ended at the end, by closing
// its window or through the icon's menu after a round trip to the tray.
int main(int argc, char** argv) {
  const bool viaTrayMenu = argc > 1 && std::string(argv[1]) == "tray-menu";
  const std::string folder = ProbeFolder();
  std::string commandLine = "\"" + folder + "velmora.exe\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.c_str(), &startup, &process)) {
    Check(false, "velmora.exe starts");
    return failures;
  }
  CloseHandle(process.hThread);

  HWND form = nullptr;
  const bool shown = WaitFor(process.hProcess, kStartDeadlineMs, [&] {
    form = FindWindowA("VelmoraMainWindow", "Velmora");
    return form != nullptr && IsWindowVisible(form);
  });
  Check(shown, "the window titled \"Velmora\" appears");
  const ULONGLONG shownAt = GetTickCount64();

  HWND application = FindWindowA("VelmoraApplication", "Velmora");
  // Timer2 sends the program to the tray about 50 ms after loading; the time is reported, not
  // judged, as the machine may be busy.
  const bool formHidden =
      shown && WaitFor(process.hProcess, kTrayDeadlineMs, [&] { return !IsWindowVisible(form); });
  const std::string hiddenAfter = std::to_string(GetTickCount64() - shownAt);
  Check(formHidden, "the window hides by itself, " + hiddenAfter + " ms after it was seen");
  // Without a window manager Wine waits up to two seconds for the X server to confirm that the
  // minimised application window is hidden.
  const bool inTray =
      formHidden && WaitFor(process.hProcess, kTrayDeadlineMs, [&] {
        return application != nullptr && IsIconic(application) && !IsWindowVisible(application);
      });
  Check(inTray, "the application window is minimised and hidden");

  if (shown) {
    RECT client{};
    GetClientRect(form, &client);
    Check(client.right == 321 && client.bottom == 275, "client area 321x275");
    const LONG style = GetWindowLongA(form, GWL_STYLE);
    Check((style & (WS_MAXIMIZEBOX | WS_THICKFRAME)) == 0 && (style & WS_MINIMIZEBOX) != 0,
          "minimise box only, fixed border");
    Check(GetWindow(form, GW_OWNER) == application, "owned by the application window");
    CheckControls(form);
  }

  const std::string how = viaTrayMenu ? "\"Fechar\" from the icon's menu" : "WM_CLOSE";
  if (inTray && viaTrayMenu) {
    HWND tray = FindWindowA("VelmoraTray", nullptr);
    Check(ChooseFromTrayMenu(process.hProcess, tray, 'r'),
          "the icon's menu opens for \"Restaurar\"");
    const bool restored = WaitFor(process.hProcess, kTrayDeadlineMs, [&] {
      return IsWindowVisible(form) && IsWindowVisible(application) && !IsIconic(application);
    });
    Check(restored, "\"Restaurar\" brings back the window and the application window");
    // The "Minimizar" button sends the program to the tray again.
    PostMessageA(FindWindowExA(form, nullptr, "Button", "Minimizar"), BM_CLICK, 0, 0);
    const bool hiddenAgain = WaitFor(process.hProcess, kTrayDeadlineMs, [&] {
      return !IsWindowVisible(form) && IsIconic(application) && !IsWindowVisible(application);
    });
    Check(hiddenAgain, "the \"Minimizar\" button sends the program to the tray");
    Check(ChooseFromTrayMenu(process.hProcess, tray, 'f'), "the icon's menu opens for \"Fechar\"");
  } else if (shown) {
    PostMessageA(form, WM_CLOSE, 0, 0);
  }

  const bool ended = WaitForSingleObject(process.hProcess, kExitDeadlineMs) == WAIT_OBJECT_0;
  DWORD exitCode = 1;
  GetExitCodeProcess(process.hProcess, &exitCode);
  Check(ended && exitCode == 0, how + " ends the program with exit code 0");
  if (!ended) {
    TerminateProcess(process.hProcess, 1);
  }
  CloseHandle(process.hProcess);
  return failures;
}
