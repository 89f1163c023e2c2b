// Before Qt starts on Linux: whether a display can be had at all. Qt ends the program with
// abort() when it can open no display, so the program asks first and, with none, says what it
// tried and exits with status 1; should Qt still fail while starting, it ends the same way.
#pragma once

#include <string>

namespace app {

// Exits with status 1 and a message when neither an X server that lets this program in nor a
// Wayland compositor that answers can be had; otherwise returns what was tried, for the report
// should Qt fail after all. A platform of Qt's own that needs no display (offscreen, vnc and the
// like) is left to Qt.
std::string RequireGraphicalSession();

// While it lives, a fatal message from Qt ends the program as RequireGraphicalSession does, with
// tried as the report, instead of aborting.
class QtStartGuard {
 public:
  explicit QtStartGuard(std::string tried);
  QtStartGuard(const QtStartGuard&) = delete;
  QtStartGuard& operator=(const QtStartGuard&) = delete;
  ~QtStartGuard();
};

}  // namespace app
