#include "tests/windows/program/probe_support.h"

#include <cstdio>

namespace probe {

namespace {

int failures = 0;

}  // namespace

void Check(bool ok, const std::string& what) {
  std::printf("%s %s\n", ok ? "PASS" : "FAIL", what.c_str());
  std::fflush(stdout);
  if (!ok) {
    ++failures;
  }
}

int Failures() {
  return failures;
}

std::string WindowText(HWND hwnd) {
  char text[512] = "";
  DWORD_PTR copied = 0;
  SendMessageTimeoutA(hwnd, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_BLOCK,
                      kStepDeadlineMs, &copied);
  return text;
}

}  // namespace probe
