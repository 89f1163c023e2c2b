#include "platform/posix/wallpaper/swaybg_background.h"

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/posix/child_process.h"
#include "platform/posix/system_calls.h"
#include "platform/posix/wallpaper/file_identity.h"

namespace platform::wallpaper {

namespace {

using Clock = std::chrono::steady_clock;

// While a swaybg runs with nothing due, how often the keeper looks whether it ended by itself,
// so that it is reaped.
constexpr std::chrono::seconds kIdleLook(1);

struct Instance {
  pid_t pid;
  Clock::time_point since;  // started, or asked to end
};

// Reaps the instance when it has ended.
bool HasEnded(pid_t pid) {
  int status = 0;
  const pid_t done = WaitForChild(pid, &status, WNOHANG);
  return done == pid || (done < 0 && errno == ECHILD);
}

// Whether the instance runs still; the keeper's thread may reap it at any time, and it is not
// reaped here. The pid is not another's: the keeper reaps it only after it ended, and this
// object started no other instance since.
bool StillRunning(pid_t pid) {
  siginfo_t info{};
  return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == 0;
}

// The whole group: a swaybg that started helpers takes them along.
void Signal(pid_t pid, int signal) {
  kill(-pid, signal);
}

}  // namespace

// A thread of its own waits for the instances, so that a change never waits for a grace and the
// user-interface thread never waits for a swaybg to go.
class SwaybgBackground::Keeper {
 public:
  Keeper(std::chrono::milliseconds grace, std::chrono::milliseconds endLimit)
      : grace_(grace), endLimit_(endLimit), thread_([this] { run(); }) {}
  Keeper(const Keeper&) = delete;
  Keeper& operator=(const Keeper&) = delete;

  ~Keeper() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }

  void add(pid_t pid) {
    {
      std::lock_guard lock(mutex_);
      arrivals_.push_back({pid, Clock::now()});
    }
    wake_.notify_one();
  }

 private:
  void run() {
    std::vector<Instance> running;  // in the order they started
    std::vector<Instance> ending;
    constexpr Clock::time_point kNothingDue = Clock::time_point::max();
    Clock::time_point due = kNothingDue;
    for (;;) {
      {
        std::unique_lock lock(mutex_);
        const auto woken = [this] { return stopping_ || !arrivals_.empty(); };
        if (due != kNothingDue) {
          wake_.wait_until(lock, due, woken);
        } else if (!running.empty() || !ending.empty()) {
          wake_.wait_for(lock, kIdleLook, woken);
        } else {
          wake_.wait(lock, woken);
        }
        running.insert(running.end(), arrivals_.begin(), arrivals_.end());
        arrivals_.clear();
        if (stopping_) {
          break;
        }
      }
      const Clock::time_point now = Clock::now();
      std::erase_if(running, [](const Instance& instance) { return HasEnded(instance.pid); });
      // The newest one that has drawn for the grace replaces every one before it.
      for (std::size_t i = running.size(); i-- > 0;) {
        if (now - running[i].since >= grace_) {
          for (std::size_t j = 0; j < i; ++j) {
            Signal(running[j].pid, SIGTERM);
            ending.push_back({running[j].pid, now});
          }
          running.erase(running.begin(), running.begin() + static_cast<std::ptrdiff_t>(i));
          break;
        }
      }
      std::erase_if(ending, [&](const Instance& instance) {
        if (HasEnded(instance.pid)) {
          return true;
        }
        if (now - instance.since >= endLimit_) {
          Signal(instance.pid, SIGKILL);
        }
        return false;
      });
      due = kNothingDue;
      for (const Instance& instance : running) {
        if (now - instance.since < grace_) {
          due = std::min(due, instance.since + grace_);
        }
      }
      for (const Instance& instance : ending) {
        due = std::min(due,
                       std::max(now, instance.since + endLimit_) + std::chrono::milliseconds(10));
      }
    }
    endAll(running, ending);
  }

  void endAll(const std::vector<Instance>& running, std::vector<Instance>& ending) {
    for (const Instance& instance : running) {
      Signal(instance.pid, SIGTERM);
      ending.push_back(instance);
    }
    const Clock::time_point deadline = Clock::now() + endLimit_;
    while (true) {
      std::erase_if(ending, [](const Instance& instance) { return HasEnded(instance.pid); });
      if (ending.empty() || Clock::now() >= deadline) {
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    for (const Instance& instance : ending) {
      Signal(instance.pid, SIGKILL);
      int status = 0;
      WaitForChild(instance.pid, &status, 0);
    }
  }

  const std::chrono::milliseconds grace_;
  const std::chrono::milliseconds endLimit_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<Instance> arrivals_;
  bool stopping_ = false;
  // Last: the thread starts once everything above is in place.
  std::thread thread_;
};

SwaybgBackground::SwaybgBackground(std::chrono::milliseconds grace,
                                   std::chrono::milliseconds endLimit)
    : keeper_(std::make_unique<Keeper>(grace, endLimit)) {}

SwaybgBackground::~SwaybgBackground() = default;

void SwaybgBackground::show(const std::string& absolutePath) {
  const std::optional<FileIdentity> file = IdentityOf(absolutePath);
  if (file && file == shownFile_ && newest_ && StillRunning(*newest_)) {
    return;
  }
  // "*" is swaybg's name for every output, not a pattern: no shell sees it.
  newest_ = StartTiedToThisThread({"swaybg", "-o", "*", "-i", absolutePath, "-m", "fill"});
  shownFile_ = newest_ ? file : std::nullopt;
  if (newest_) {
    keeper_->add(*newest_);
  }
}

}  // namespace platform::wallpaper
