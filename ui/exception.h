// Errors raised by handlers and by the toolkit; the application reports their message.
#pragma once

#include <stdexcept>
#include <string>

namespace ui {

class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "Not enough timers available": the platform refused to start a timer.
class OutOfTimers : public Exception {
 public:
  OutOfTimers() : Exception("Not enough timers available") {}
};

}  // namespace ui
