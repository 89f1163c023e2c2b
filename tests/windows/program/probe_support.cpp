/*
 * Helpers that read another process's windows: a child search passes its state through
 * EnumChildWindows' LPARAM, texts come through WM_GETTEXT with a timeout, and places come from
 * screen rectangles mapped into the parent. ShowingWatch keeps one static pointer to the live
 * watch, so only the latest one hears reports; out-of-context hooks deliver reports through the
 * probe's queue, which HandleQueueWhileRunning dispatches.
 */
#include "tests/windows/program/probe_support.h"

namespace probe {

namespace {

// A null className matches any class; found stays null until a match.
struct ChildSearch {
  const char* className;
  std::string text;
  HWND found;
};

BOOL CALLBACK MatchChild(HWND hwnd, LPARAM search) {
  auto* wanted = reinterpret_cast<ChildSearch*>(search);
  char className[64] = "";
  GetClassNameA(hwnd, className, sizeof className);
  if ((wanted->className == nullptr || lstrcmpiA(className, wanted->className) == 0) &&
      WindowText(hwnd) == wanted->text) {
    wanted->found = hwnd;
    // FALSE stops the enumeration at the first match, so of several matches the first enumerated
    // wins.
    return FALSE;
  }
  return TRUE;
}

}  // namespace

bool HandleQueueWhileRunning(HANDLE process, DWORD waitMs) {
  // Wakes when the process ends, when anything reaches the queue, or after waitMs.
  const DWORD woken = MsgWaitForMultipleObjects(1, &process, FALSE, waitMs, QS_ALLINPUT);
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    DispatchMessageA(&message);
  }
  // True both on input and on timeout: the process is still running.
  return woken != WAIT_OBJECT_0;
}

ShowingWatch* ShowingWatch::current_ = nullptr;

ShowingWatch::ShowingWatch(const char* rootClass)
    : rootClass_(rootClass),
      shown_(SetWinEventHook(EVENT_OBJECT_SHOW, EVENT_OBJECT_SHOW, nullptr, &Report, 0, 0,
                             WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS)),
      focused_(SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, &Report, 0, 0,
                               WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS)) {
  // A later watch takes over current_, and destroying either clears it.
  current_ = this;
}

ShowingWatch::~ShowingWatch() {
  for (HWINEVENTHOOK hook : {shown_, focused_}) {
    if (hook != nullptr) {
      UnhookWinEvent(hook);
    }
  }
  current_ = nullptr;
}

void CALLBACK ShowingWatch::Report(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG, DWORD,
                                   DWORD) {
  // Show events count only for whole windows, focus events only for client areas; others are
  // ignored.
  const LONG expected = event == EVENT_OBJECT_SHOW ? OBJID_WINDOW : OBJID_CLIENT;
  if (current_ == nullptr || object != expected) {
    return;
  }
  char className[64] = "";
  // The root ancestor's class is compared, so focus on a child control counts for its top-level
  // window.
  GetClassNameA(GetAncestor(hwnd, GA_ROOT), className, sizeof className);
  // Once seen, it stays true.
  current_->seen_ = current_->seen_ || lstrcmpA(className, current_->rootClass_) == 0;
}

std::string WindowText(HWND hwnd) {
  char text[512] = "";
  DWORD_PTR copied = 0;
  // SMTO_BLOCK with the deadline keeps a hung program from hanging the probe; on failure the text
  // stays "", and longer texts are cut to 511 characters.
  SendMessageTimeoutA(hwnd, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_BLOCK,
                      kStepDeadlineMs, &copied);
  return text;
}

bool HasChildText(HWND parent, const std::string& text) {
  ChildSearch search{nullptr, text, nullptr};
  EnumChildWindows(parent, &MatchChild, reinterpret_cast<LPARAM>(&search));
  return search.found != nullptr;
}

HWND FindChild(HWND parent, const char* className, const std::string& text) {
  ChildSearch search{className, text, nullptr};
  EnumChildWindows(parent, &MatchChild, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::ostream& operator<<(std::ostream& out, const Box& box) {
  return out << "left " << box.left << ", top " << box.top << ", " << box.width << "x"
             << box.height;
}

Box PlaceInParent(HWND hwnd) {
  RECT frame{};
  GetWindowRect(hwnd, &frame);
  // The RECT is mapped as two points, top-left and bottom-right, from the screen into the parent's
  // client area.
  MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&frame), 2);
  return {frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top};
}

POINT Middle(HWND hwnd) {
  RECT frame{};
  GetWindowRect(hwnd, &frame);
  // Integer division rounds the middle down.
  return {(frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2};
}

}  // namespace probe
