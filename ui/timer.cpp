/*
 * Keeps at most one backend timer per Timer: each change stops it, and updateTimer starts a new
 * one only when the timer is loaded and enabled, with a period and a handler.
 */
#include "ui/timer.h"

#include "ui/application.h"
#include "ui/exception.h"
#include "ui/form.h"

namespace ui {

Timer::Timer(Form& owner, std::string name) : Component(std::move(name)), owner_(owner) {
  owner.addComponent(*this);
}

Timer::~Timer() {
  if (id_ != 0) {
    owner_.application().backend().stopTimer(id_);
  }
}

void Timer::setEnabled(bool enabled) {
  if (enabled_ == enabled) {
    return;
  }
  enabled_ = enabled;
  updateTimer();
}

void Timer::setInterval(std::uint32_t interval) {
  if (interval_ == interval) {
    return;
  }
  interval_ = interval;
  updateTimer();
}

void Timer::loaded() {
  loading_ = false;
  updateTimer();
}

void Timer::updateTimer() {
  Backend& backend = owner_.application().backend();
  if (id_ != 0) {
    backend.stopTimer(id_);
    id_ = 0;
  }
  if (loading_ || !enabled_ || interval_ == 0 || !onTimer) {
    return;
  }
  // The destructor stops the platform timer, so the captured this is not called after the object
  // is gone.
  id_ = backend.startTimer(interval_, [this] { tick(); });
  if (id_ == 0) {
    throw OutOfTimers();
  }
}

void Timer::tick() {
  if (inTick_) {
    tickWaiting_ = true;
    return;
  }
  inTick_ = true;
  // A tick that arrives while the handler or its error report runs a nested loop is run here
  // afterwards, unless the handler stopped the timer.
  do {
    tickWaiting_ = false;
    owner_.application().runReported([this] { onTimer(*this); });
  } while (tickWaiting_ && id_ != 0);
  inTick_ = false;
}

}  // namespace ui
