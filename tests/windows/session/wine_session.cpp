// Holds a test run's Wine session open, started by the wine_prefix fixture and ended with its
// wineserver. A desktop that no program uses is closed within a second, its explorer with it;
// the next test program would wait for a new one, which would then keep that test's output
// pipes open until it ended too. Says "ready" once the desktop is there.
#include <windows.h>

#include <cstdio>

int main() {
  // Opens the desktop, and starts its explorer first when there is none.
  if (GetDesktopWindow() == nullptr) {
    return 1;
  }
  std::puts("ready");
  std::fflush(stdout);
  Sleep(INFINITE);
  return 0;
}
