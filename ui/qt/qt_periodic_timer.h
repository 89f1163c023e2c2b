// A periodic tick of 1 to 4294967295 ms on the user-interface thread. QTimer counts in int
// milliseconds, so a period past INT_MAX is waited out in pieces against a steady clock.
#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <functional>

namespace ui::qt {

class PeriodicTimer : public QObject {
 public:
  PeriodicTimer(std::uint32_t periodMs, std::function<void()> onTick);

  // No tick comes after this, not even one already queued.
  void stop();

 private:
  void armPiece();
  void pieceElapsed();

  QTimer timer_;
  std::chrono::milliseconds period_;
  std::chrono::steady_clock::time_point due_;
  std::function<void()> onTick_;
  bool stopped_ = false;
};

}  // namespace ui::qt
