// What the probe's checks share: polling with a deadline, and reading another process's window
// texts and places.
#pragma once

#include <windows.h>

#include <ostream>
#include <string>

namespace probe {

constexpr DWORD kStepDeadlineMs = 10000;

// Handles what reached the probe's own queue, the reports of its event hooks among them, and
// waits at most waitMs for the process to end; false once it has.
bool HandleQueueWhileRunning(HANDLE process, DWORD waitMs);

// Polls until ready() holds or the deadline passes; the process ending stops the wait too.
template <typename Ready>
bool WaitFor(HANDLE process, DWORD deadlineMs, Ready ready) {
  const ULONGLONG end = GetTickCount64() + deadlineMs;
  while (GetTickCount64() < end) {
    if (ready()) {
      return true;
    }
    if (!HandleQueueWhileRunning(process, 1)) {
      return ready();
    }
  }
  return false;
}

// While it lives, hears of any window of the class rootClass showing, however briefly, as WaitFor
// handles the reports: the window shown, or, where that is not reported (Wine), the keyboard
// focus going into it as it becomes active.
class ShowingWatch {
 public:
  explicit ShowingWatch(const char* rootClass);
  ~ShowingWatch();
  ShowingWatch(const ShowingWatch&) = delete;
  ShowingWatch& operator=(const ShowingWatch&) = delete;

  bool seen() const { return seen_; }

 private:
  static void CALLBACK Report(HWINEVENTHOOK hook, DWORD event, HWND hwnd, LONG object, LONG child,
                              DWORD thread, DWORD time);

  static ShowingWatch* current_;
  const char* rootClass_;
  HWINEVENTHOOK shown_;
  HWINEVENTHOOK focused_;
  bool seen_ = false;
};

// The window's text through WM_GETTEXT: GetWindowTextA does not ask another process's edit
// fields.
std::string WindowText(HWND hwnd);

// Whether a child window of parent, at any depth, has exactly this text.
bool HasChildText(HWND parent, const std::string& text);

// The child window of parent, at any depth, with this class and exactly this text; nullptr when
// there is none.
HWND FindChild(HWND parent, const char* className, const std::string& text);

// A window's place in its parent's client area, and its size.
struct Box {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Box&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Box& box);
Box PlaceInParent(HWND hwnd);

// The middle of a window, in screen coordinates.
POINT Middle(HWND hwnd);

}  // namespace probe
