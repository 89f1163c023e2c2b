// A periodic timer. Setting the enabled flag or the period to the value it has does nothing;
// changing either restarts the count, so the next tick comes one full period later. An enabled
// timer with period 0 never ticks. A tick that falls due while the previous tick's handler (or
// the report of its error) is still open waits, at most one, and runs when that one is done.
#pragma once

#include <cstdint>

#include "ui/backend.h"
#include "ui/component.h"

namespace ui {

class Form;

class Timer : public Component {
 public:
  Timer(Form& owner, std::string name);
  ~Timer() override;

  bool enabled() const { return enabled_; }
  // Throws OutOfTimers when the platform refuses the timer; the flag keeps its new value.
  void setEnabled(bool enabled);
  std::uint32_t interval() const { return interval_; }
  void setInterval(std::uint32_t interval);
  // Whether a platform timer is running, that is, whether ticks will come.
  bool running() const { return id_ != 0; }

  NotifyEvent onTimer;

  // Loading has finished: an enabled timer starts now.
  void loaded() override;
  // The platform timer fired.
  void tick();

 private:
  void updateTimer();

  Form& owner_;
  bool loading_ = true;
  bool enabled_ = true;
  std::uint32_t interval_ = 1000;
  TimerId id_ = 0;
  bool inTick_ = false;
  bool tickWaiting_ = false;
};

}  // namespace ui
