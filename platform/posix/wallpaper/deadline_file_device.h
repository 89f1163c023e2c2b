// A picture file as Qt's reader reads it, with a deadline: once it has passed every read fails,
// so that a decode that runs too long ends at its next read instead of holding the program up.
#pragma once

#include <QIODevice>
#include <chrono>
#include <cstdint>

namespace platform::wallpaper {

class DeadlineFileDevice : public QIODevice {
 public:
  using Clock = std::chrono::steady_clock;

  // fd stays its caller's; size is the file's size. Opened for reading, unbuffered: the reader
  // reads no further than it asks. The deadline is limit from now.
  DeadlineFileDevice(int fd, std::uint64_t size, Clock::duration limit);

  // Sets the deadline limit from now: the time before, spent waiting elsewhere, is not counted.
  void restartClock() { deadline_ = Clock::now() + limit_; }

  bool isSequential() const override { return false; }
  qint64 size() const override { return static_cast<qint64>(size_); }
  bool passedDeadline() const { return Clock::now() >= deadline_; }

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  int fd_;
  std::uint64_t size_;
  Clock::duration limit_;
  Clock::time_point deadline_;
};

}  // namespace platform::wallpaper
