/*
 * apply and the destructor set the waiting path or the ending flag under the mutex and wake the
 * thread, which takes the path and applies it unlocked.
 */
#include "platform/posix/wallpaper_worker.h"

#include <utility>

namespace platform {

WallpaperWorker::WallpaperWorker(Wallpaper& target) : target_(target), thread_([this] { run(); }) {}

WallpaperWorker::~WallpaperWorker() {
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
    waiting_.reset();
  }
  wake_.notify_one();
  thread_.join();
}

void WallpaperWorker::apply(const std::string& path) {
  {
    std::lock_guard lock(mutex_);
    waiting_ = path;
  }
  wake_.notify_one();
}

void WallpaperWorker::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return ending_ || waiting_.has_value(); });
    if (ending_) {
      return;
    }
    const std::string path = std::move(*waiting_);
    waiting_.reset();
    // Released so a newer path can wait meanwhile.
    lock.unlock();
    target_.apply(path);
    lock.lock();
  }
}

}  // namespace platform
