#include "platform/posix/wallpaper/x11_errors.h"

namespace platform::wallpaper {

namespace {

unsigned long requestErrors = 0;

// A stale pixmap id in the properties makes XKillClient fail with BadValue, and Xlib's default
// handler would end the whole program for it.
int CountError(Display*, XErrorEvent*) {
  ++requestErrors;
  return 0;
}

// Xlib's default handler for a lost connection exits; when ours returns, Xlib calls the
// connection's exit handler instead, and when that returns too, the connection is only marked
// dead (libX11 1.7 and later).
int IgnoreLostConnection(Display*) {
  return 0;
}
void NoteLoss(Display*, void* lost) {
  if (lost != nullptr) {
    *static_cast<bool*>(lost) = true;
  }
}

}  // namespace

TolerantXErrors::TolerantXErrors()
    : previous_(XSetErrorHandler(CountError)),
      previousIo_(XSetIOErrorHandler(IgnoreLostConnection)) {}

TolerantXErrors::~TolerantXErrors() {
  XSetIOErrorHandler(previousIo_);
  XSetErrorHandler(previous_);
}

unsigned long RequestErrorsSoFar() {
  return requestErrors;
}

void KeepRunningAfterLoss(Display* display, bool* lost) {
  XSetIOErrorExitHandler(display, NoteLoss, lost);
}

}  // namespace platform::wallpaper
