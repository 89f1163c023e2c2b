// A periodic tick of 1 to 4294967295 ms on the user-interface thread. QTimer counts in int
// milliseconds, so a period past INT_MAX is waited out in pieces against a steady clock.
#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>

namespace ui::qt {

inline constexpr std::chrono::milliseconds kLongestQtWait{std::numeric_limits<int>::max()};

class PeriodicTimer : public QObject {
 public:
  // longestPiece: the longest single wait (QTimer's limit); shorter only in tests.
  PeriodicTimer(std::uint32_t periodMs, std::function<void()> onTick,
                std::chrono::milliseconds longestPiece = kLongestQtWait);

  // No tick comes after this, not even one already queued.
  void stop();

 private:
  void armPiece();
  void pieceElapsed();

  QTimer timer_;
  std::chrono::milliseconds period_;
  std::chrono::milliseconds longestPiece_;
  std::chrono::steady_clock::time_point due_;
  std::function<void()> onTick_;
  bool stopped_ = false;
};

}  // namespace ui::qt
