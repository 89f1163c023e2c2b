#include "tests/windows/program/probe_support.h"

#include <cstdio>
#include <utility>

namespace probe {

namespace {

int failures = 0;

BOOL CALLBACK FindText(HWND hwnd, LPARAM wanted) {
  auto* search = reinterpret_cast<std::pair<std::string, bool>*>(wanted);
  search->second = search->second || WindowText(hwnd) == search->first;
  return TRUE;
}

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

namespace probe {

bool HasChildText(HWND parent, const std::string& text) {
  std::pair<std::string, bool> search{text, false};
  EnumChildWindows(parent, &FindText, reinterpret_cast<LPARAM>(&search));
  return search.second;
}

}  // namespace probe
