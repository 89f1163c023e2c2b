// The wallpaper worker on a real thread, in front of a slow wallpaper of the test's own that
// holds each change until the test lets it go (a stand-in for a desktop tool that hangs).
#include "platform/posix/wallpaper_worker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Records the changes it is given and how many run at once; each change waits for release().
class SlowWallpaper : public platform::Wallpaper {
 public:
  void apply(const std::string& path) override {
    std::unique_lock lock(mutex_);
    started_.push_back(path);
    ++running_;
    mostAtOnce_ = std::max(mostAtOnce_, running_);
    changed_.notify_all();
    changed_.wait(lock, [&] { return releases_ > 0; });
    --releases_;
    --running_;
    finished_.push_back(path);
    changed_.notify_all();
  }

  // Lets count changes finish, running or to come.
  void release(int count = 1) {
    std::lock_guard lock(mutex_);
    releases_ += count;
    changed_.notify_all();
  }
  // Waits until count changes have started (or finished), at most 5 s; true when they have.
  bool waitStarted(std::size_t count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, 5s, [&] { return started_.size() >= count; });
  }
  bool waitFinished(std::size_t count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, 5s, [&] { return finished_.size() >= count; });
  }
  std::vector<std::string> started() {
    std::lock_guard lock(mutex_);
    return started_;
  }
  std::vector<std::string> finished() {
    std::lock_guard lock(mutex_);
    return finished_;
  }
  int mostAtOnce() {
    std::lock_guard lock(mutex_);
    return mostAtOnce_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> started_;
  std::vector<std::string> finished_;
  int running_ = 0;
  int mostAtOnce_ = 0;
  int releases_ = 0;
};

TEST(WallpaperWorker, ApplyReturnsAtOnceWhileAChangeHangs) {
  SlowWallpaper slow;
  platform::WallpaperWorker worker(slow);
  worker.apply("a.bmp");
  ASSERT_TRUE(slow.waitStarted(1));
  const auto before = std::chrono::steady_clock::now();
  for (int tick = 0; tick < 20; ++tick) {
    worker.apply("tick" + std::to_string(tick) + ".bmp");
  }
  EXPECT_LT(std::chrono::steady_clock::now() - before, 100ms);
  slow.release(2);
  ASSERT_TRUE(slow.waitFinished(2));
}

TEST(WallpaperWorker, OneChangeRunsAtATimeAndTheNewestWaitingOneWins) {
  SlowWallpaper slow;
  platform::WallpaperWorker worker(slow);
  worker.apply("first.bmp");
  ASSERT_TRUE(slow.waitStarted(1));
  // Asked for while the first one hangs: only the last of them is still wanted.
  worker.apply("second.bmp");
  worker.apply("third.bmp");
  worker.apply("fourth.bmp");
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(slow.started(), std::vector<std::string>{"first.bmp"});

  slow.release();
  ASSERT_TRUE(slow.waitStarted(2));
  slow.release();
  ASSERT_TRUE(slow.waitFinished(2));
  EXPECT_EQ(slow.finished(), (std::vector<std::string>{"first.bmp", "fourth.bmp"}));
  EXPECT_EQ(slow.mostAtOnce(), 1);

  // Once idle, the next request runs by itself.
  slow.release();
  worker.apply("fifth.bmp");
  ASSERT_TRUE(slow.waitFinished(3));
  EXPECT_EQ(slow.finished().back(), "fifth.bmp");
  EXPECT_EQ(slow.mostAtOnce(), 1);
}

TEST(WallpaperWorker, EndingDropsTheWaitingChangeAndLetsTheRunningOneFinish) {
  SlowWallpaper slow;
  auto worker = std::make_unique<platform::WallpaperWorker>(slow);
  worker->apply("running.bmp");
  ASSERT_TRUE(slow.waitStarted(1));
  worker->apply("waiting.bmp");
  std::thread releaser([&] {
    std::this_thread::sleep_for(100ms);
    slow.release(2);
  });
  worker.reset();
  // The end waited for the running change, and never started the waiting one.
  EXPECT_EQ(slow.finished(), std::vector<std::string>{"running.bmp"});
  releaser.join();
  EXPECT_EQ(slow.started(), std::vector<std::string>{"running.bmp"});
}

}  // namespace
