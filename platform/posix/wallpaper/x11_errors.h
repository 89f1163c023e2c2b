// Xlib errors on the wallpaper's own connections: neither a failed request nor a server that
// went away may end the program, and a request that failed can still be noticed.
#pragma once

#include <X11/Xlib.h>

namespace platform::wallpaper {

// Xlib's error handlers are process-wide: ours stand only while this object lives. Request
// errors are not reported: they are counted.
class TolerantXErrors {
 public:
  TolerantXErrors();
  TolerantXErrors(const TolerantXErrors&) = delete;
  TolerantXErrors& operator=(const TolerantXErrors&) = delete;
  ~TolerantXErrors();

 private:
  XErrorHandler previous_;
  XIOErrorHandler previousIo_;
};

// How many request errors our handler has taken so far in this process. Errors arrive with the
// replies after them, so a caller that compares two counts syncs the connection first.
unsigned long RequestErrorsSoFar();

// A lost connection to display then only marks it dead, and sets *lost when given: the program
// goes on.
void KeepRunningAfterLoss(Display* display, bool* lost = nullptr);

}  // namespace platform::wallpaper
