// The wallpaper change off the caller's thread: the desktop tools of a change may take seconds, and
// the window must answer meanwhile.
#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/wallpaper.h"

namespace platform {

// Hands each change to target on a thread of its own: one change runs at a time, and a change
// asked for while one runs waits; a newer one replaces it, so a fast rotation never piles up
// changes behind a slow desktop. target is made, and ended, on the caller's thread; the worker only
// calls apply on it, never from two threads at once. A Linux change touches nothing of Qt's user
// interface (only images and files), opens X connections of its own, and Xlib is safe beside
// Qt's own use: libX11 1.8 calls XInitThreads itself when it loads.
class WallpaperWorker : public Wallpaper {
 public:
  explicit WallpaperWorker(Wallpaper& target);
  WallpaperWorker(const WallpaperWorker&) = delete;
  WallpaperWorker& operator=(const WallpaperWorker&) = delete;
  // Drops the change that waits, lets the running one finish (the tools' time limit bounds it)
  // and ends the thread.
  ~WallpaperWorker() override;

  // Returns at once; the change runs on the worker's thread.
  void apply(const std::string& path) override;

 private:
  void run();

  Wallpaper& target_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<std::string> waiting_;
  bool ending_ = false;
  // Last: started once everything above is set up.
  std::thread thread_;
};

}  // namespace platform
