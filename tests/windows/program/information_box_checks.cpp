#include "tests/windows/program/information_box_checks.h"

// Needs the types of windows.h first.
#include <sddl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/windows/program/probe_support.h"

namespace probe {

namespace {

constexpr const char* kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
// Everyone is denied setting values and creating subkeys, and allowed the rest, so that the
// old access can be put back through the same key.
constexpr const char* kWriteDenied = "D:(D;;0x6;;;WD)(A;;KA;;;WD)";

bool SetAccess(PSECURITY_DESCRIPTOR descriptor) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kRunKey, 0, WRITE_DAC, &key) != ERROR_SUCCESS) {
    return false;
  }
  const bool set = RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, descriptor) == ERROR_SUCCESS;
  RegCloseKey(key);
  return set;
}

// The key's access as it is; empty when it cannot be read.
std::vector<unsigned char> SavedAccess() {
  HKEY key = nullptr;
  HKEY parent = nullptr;
  std::vector<unsigned char> saved;
  // The key may not exist yet in a fresh prefix.
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kRunKey, 0, nullptr, 0, KEY_READ, nullptr, &parent,
                      nullptr) == ERROR_SUCCESS) {
    RegCloseKey(parent);
  }
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kRunKey, 0, READ_CONTROL, &key) != ERROR_SUCCESS) {
    return saved;
  }
  DWORD size = 0;
  RegGetKeySecurity(key, DACL_SECURITY_INFORMATION, nullptr, &size);
  saved.resize(size);
  if (RegGetKeySecurity(key, DACL_SECURITY_INFORMATION, saved.data(), &size) != ERROR_SUCCESS) {
    saved.clear();
  }
  RegCloseKey(key);
  return saved;
}

bool LockAgainstWriting() {
  PSECURITY_DESCRIPTOR denied = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorA(kWriteDenied, SDDL_REVISION_1, &denied,
                                                            nullptr)) {
    return false;
  }
  const bool locked = SetAccess(denied);
  LocalFree(denied);
  return locked;
}

}  // namespace

void CheckRegistryFailureBox(HANDLE process, HWND form) {
  std::vector<unsigned char> saved = SavedAccess();
  const bool locked = !saved.empty() && LockAgainstWriting();
  Check(locked, "the Run key is locked against writing");
  if (!locked) {
    return;
  }
  // Posted: the program's handler does not return while its box is open.
  HWND box = FindWindowExA(form, nullptr, "Button", "Iniciar com o Windows");
  PostMessageA(box, BM_CLICK, 0, 0);
  HWND information = nullptr;
  const bool opened = WaitFor(process, kStepDeadlineMs, [&] {
    information = FindWindowA("#32770", "Information");
    return information != nullptr && IsWindowVisible(information);
  });
  Check(opened && HasChildText(information, "Erro ao gravar registro!"),
        "the box \"Information\" says \"Erro ao gravar registro!\"");
  if (opened) {
    RECT frame{};
    GetWindowRect(information, &frame);
    const int left = (GetSystemMetrics(SM_CXSCREEN) - (frame.right - frame.left)) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - (frame.bottom - frame.top)) / 2;
    Check(std::abs(frame.left - left) <= 1 && std::abs(frame.top - top) <= 1,
          "the box is centred on the screen");
    Check(!IsWindowEnabled(form), "the main window is disabled while the box is open");
    PostMessageA(FindWindowExA(information, nullptr, "Button", "OK"), BM_CLICK, 0, 0);
    const bool closed = WaitFor(process, kStepDeadlineMs,
                                [&] { return !IsWindow(information) && IsWindowEnabled(form); });
    Check(closed, "OK closes the box and the main window is enabled again");
  }
  SetAccess(saved.data());
}

}  // namespace probe
