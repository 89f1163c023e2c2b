// What the probe's checks share: the report of one check, polling with a deadline, and
// reading another process's window texts.
#pragma once

#include <windows.h>

#include <string>

namespace probe {

constexpr DWORD kStepDeadlineMs = 10000;

// Prints "PASS what" or "FAIL what" and counts the failures.
void Check(bool ok, const std::string& what);
int Failures();

// Polls until ready() holds or the deadline passes; the process ending stops the wait too.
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

// The window's text through WM_GETTEXT: GetWindowTextA does not ask another process's edit
// fields.
std::string WindowText(HWND hwnd);

// Whether a child window of parent, at any depth, has exactly this text.
bool HasChildText(HWND parent, const std::string& text);

}  // namespace probe
