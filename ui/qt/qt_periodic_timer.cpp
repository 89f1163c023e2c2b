/*
 * Calls onTick every period. A period up to longestPiece uses one repeating QTimer; a longer one
 * re-arms a single-shot timer in pieces until the steady-clock due time passes.
 */
#include "ui/qt/qt_periodic_timer.h"

#include <algorithm>

namespace ui::qt {

PeriodicTimer::PeriodicTimer(std::uint32_t periodMs, std::function<void()> onTick,
                             std::chrono::milliseconds longestPiece)
    : period_(periodMs), longestPiece_(longestPiece), onTick_(std::move(onTick)) {
  if (period_ <= longestPiece_) {
    timer_.setInterval(period_);
    connect(&timer_, &QTimer::timeout, this, [this] {
      // A tick queued before stop() is dropped here.
      if (!stopped_) {
        onTick_();
      }
    });
    timer_.start();
    return;
  }
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, [this] { pieceElapsed(); });
  due_ = std::chrono::steady_clock::now() + period_;
  armPiece();
}

void PeriodicTimer::stop() {
  stopped_ = true;
  timer_.stop();
}

void PeriodicTimer::armPiece() {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      due_ - std::chrono::steady_clock::now());
  // With period 3,000,000,000 ms, the first piece is 2,147,483,647 ms and the next is about
  // 852,516,353 ms.
  timer_.start(std::clamp(left, std::chrono::milliseconds(0), longestPiece_));
}

void PeriodicTimer::pieceElapsed() {
  if (stopped_) {
    return;
  }
  if (std::chrono::steady_clock::now() < due_) {
    armPiece();
    return;
  }
  due_ = std::chrono::steady_clock::now() + period_;
  armPiece();
  onTick_();
}

}  // namespace ui::qt
