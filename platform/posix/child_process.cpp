#include "platform/posix/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <future>
#include <optional>
#include <system_error>
#include <thread>

#include "platform/posix/file_descriptor.h"

extern char** environ;

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

enum class ChildMode {
  // A session of its own, so that it outlives us and no signal meant for our terminal or process
  // group reaches it.
  Detached,
  // A process group of its own, so that it can be killed with every helper it started.
  TimeLimited,
};

class SpawnSettings {
 public:
  SpawnSettings() {
    posix_spawn_file_actions_init(&actions_);
    posix_spawnattr_init(&attributes_);
  }
  SpawnSettings(const SpawnSettings&) = delete;
  SpawnSettings& operator=(const SpawnSettings&) = delete;
  ~SpawnSettings() {
    posix_spawnattr_destroy(&attributes_);
    posix_spawn_file_actions_destroy(&actions_);
  }
  posix_spawn_file_actions_t* actions() { return &actions_; }
  posix_spawnattr_t* attributes() { return &attributes_; }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
};

// The one way a child starts. posix_spawn rather than fork: glibc starts the child without
// copying this multi-threaded program and runs nothing of ours before the exec. outputFd becomes
// the child's standard output; a negative one means /dev/null.
std::optional<pid_t> Spawn(const std::vector<std::string>& argv, ChildMode mode, int outputFd) {
  if (argv.empty()) {
    return std::nullopt;
  }
  SpawnSettings settings;
  posix_spawn_file_actions_addopen(settings.actions(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (outputFd >= 0) {
    posix_spawn_file_actions_adddup2(settings.actions(), outputFd, STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(settings.actions(), STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  posix_spawn_file_actions_addopen(settings.actions(), STDERR_FILENO, "/dev/null", O_WRONLY, 0);

  sigset_t noSignals;
  sigset_t allSignals;
  sigemptyset(&noSignals);
  sigfillset(&allSignals);
  short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
  if (mode == ChildMode::Detached) {
    flags |= POSIX_SPAWN_SETSID;
  } else {
    flags |= POSIX_SPAWN_SETPGROUP;
    posix_spawnattr_setpgroup(settings.attributes(), 0);
  }
  posix_spawnattr_setflags(settings.attributes(), flags);
  posix_spawnattr_setsigmask(settings.attributes(), &noSignals);
  posix_spawnattr_setsigdefault(settings.attributes(), &allSignals);

  std::vector<char*> arguments;
  for (const std::string& argument : argv) {
    arguments.push_back(const_cast<char*>(argument.c_str()));
  }
  arguments.push_back(nullptr);

  pid_t child = 0;
  if (posix_spawnp(&child, arguments[0], settings.actions(), settings.attributes(),
                   arguments.data(), environ) != 0) {
    return std::nullopt;
  }
  return child;
}

void Reap(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

std::chrono::milliseconds Remaining(Clock::time_point deadline) {
  return std::max(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()),
                  std::chrono::milliseconds(0));
}

// Collects what the child writes until it closes its output or the deadline passes.
void ReadOutput(int fd, Clock::time_point deadline, std::string& output) {
  char buffer[4096];
  for (;;) {
    pollfd waiting{fd, POLLIN, 0};
    const int ready = poll(&waiting, 1, static_cast<int>(Remaining(deadline).count()));
    if (ready < 0 && errno == EINTR) {
      continue;
    }
    if (ready <= 0) {
      return;
    }
    const ssize_t count = read(fd, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count <= 0) {
      return;
    }
    output.append(buffer, static_cast<std::size_t>(count));
  }
}

// Waits for the child to end, at most until the deadline; false when it is still running then.
bool WaitUntil(pid_t child, Clock::time_point deadline, int& status) {
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) {
      return true;
    }
    if (done < 0 && errno != EINTR) {
      // Someone else reaped it (SIGCHLD ignored by the host program): it has ended.
      status = -1;
      return true;
    }
    const std::chrono::milliseconds left = Remaining(deadline);
    if (left.count() == 0) {
      return false;
    }
    std::this_thread::sleep_for(std::min(pause, left));
    pause = std::min(pause * 2, std::chrono::milliseconds(20));
  }
}

}  // namespace

void StartDetached(const std::vector<std::string>& argv) {
  // The child stays ours until it ends, and a child nobody waits for stays a zombie. Ignoring
  // SIGCHLD would take the exit status from every other wait in the program, so a thread of its
  // own waits for this one. The thread comes first: with no thread to be had, nothing is started.
  std::promise<pid_t> started;
  try {
    std::thread([child = started.get_future()]() mutable {
      try {
        if (const pid_t pid = child.get(); pid > 0) {
          Reap(pid);
        }
      } catch (const std::future_error&) {
        // The start failed before it could say so: there is nobody to wait for.
      }
    }).detach();
  } catch (const std::system_error&) {
    return;
  }
  started.set_value(Spawn(argv, ChildMode::Detached, -1).value_or(0));
}

bool RunWithTimeLimit(const std::vector<std::string>& argv, std::chrono::milliseconds limit,
                      std::string* output) {
  const Clock::time_point deadline = Clock::now() + limit;
  int ends[2] = {-1, -1};
  if (output && pipe2(ends, O_CLOEXEC) != 0) {
    return false;
  }
  FileDescriptor readEnd(ends[0]);
  FileDescriptor writeEnd(ends[1]);
  const std::optional<pid_t> child = Spawn(argv, ChildMode::TimeLimited, writeEnd.get());
  // Only the child may hold the write end now, or the end of its output would never be seen.
  writeEnd.close();
  if (!child) {
    return false;
  }
  if (output) {
    ReadOutput(readEnd.get(), deadline, *output);
  }
  int status = 0;
  if (!WaitUntil(*child, deadline, status)) {
    // The whole group: a program that started helpers takes them along.
    kill(-*child, SIGKILL);
    Reap(*child);
    return false;
  }
  return status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace platform
