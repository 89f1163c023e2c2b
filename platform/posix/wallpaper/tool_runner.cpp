#include "platform/posix/wallpaper/tool_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>
#include <vector>

extern char** environ;

namespace platform::wallpaper {

namespace {

using Clock = std::chrono::steady_clock;

// Closes the descriptor it holds when it goes.
class FileDescriptor {
 public:
  FileDescriptor() = default;
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() { reset(); }
  int get() const { return fd_; }
  void reset(int fd = -1) {
    if (fd_ >= 0) {
      close(fd_);
    }
    fd_ = fd;
  }

 private:
  int fd_ = -1;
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

std::chrono::milliseconds remaining(Clock::time_point deadline) {
  return std::max(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()),
                  std::chrono::milliseconds(0));
}

// Collects what the tool writes until it closes its output or the deadline passes.
void readOutput(int fd, Clock::time_point deadline, std::string& output) {
  char buffer[4096];
  for (;;) {
    pollfd waiting{fd, POLLIN, 0};
    const int ready = poll(&waiting, 1, static_cast<int>(remaining(deadline).count()));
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
bool waitUntil(pid_t child, Clock::time_point deadline, int& status) {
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
    const std::chrono::milliseconds left = remaining(deadline);
    if (left.count() == 0) {
      return false;
    }
    std::this_thread::sleep_for(std::min(pause, left));
    pause = std::min(pause * 2, std::chrono::milliseconds(20));
  }
}

void killAndReap(pid_t child) {
  // The child leads its own process group, so a tool that started helpers takes them along.
  kill(-child, SIGKILL);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

bool runTool(const Command& command, std::chrono::milliseconds limit, std::string* output) {
  if (command.empty()) {
    return false;
  }
  const Clock::time_point deadline = Clock::now() + limit;

  FileDescriptor readEnd;
  FileDescriptor writeEnd;
  if (output) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
      return false;
    }
    readEnd.reset(ends[0]);
    writeEnd.reset(ends[1]);
  }

  SpawnSettings settings;
  posix_spawn_file_actions_addopen(settings.actions(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (output) {
    posix_spawn_file_actions_adddup2(settings.actions(), writeEnd.get(), STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(settings.actions(), STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  posix_spawn_file_actions_addopen(settings.actions(), STDERR_FILENO, "/dev/null", O_WRONLY, 0);

  // Its own process group (to be killed as one), no blocked signals, and the default action for
  // every signal: the host program may ignore SIGPIPE, which the tool must not inherit.
  sigset_t noSignals;
  sigset_t allSignals;
  sigemptyset(&noSignals);
  sigfillset(&allSignals);
  posix_spawnattr_setflags(settings.attributes(),
                           POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  posix_spawnattr_setpgroup(settings.attributes(), 0);
  posix_spawnattr_setsigmask(settings.attributes(), &noSignals);
  posix_spawnattr_setsigdefault(settings.attributes(), &allSignals);

  std::vector<char*> arguments;
  for (const std::string& argument : command) {
    arguments.push_back(const_cast<char*>(argument.c_str()));
  }
  arguments.push_back(nullptr);

  pid_t child = 0;
  if (posix_spawnp(&child, arguments[0], settings.actions(), settings.attributes(),
                   arguments.data(), environ) != 0) {
    return false;
  }
  writeEnd.reset();
  if (output) {
    readOutput(readEnd.get(), deadline, *output);
  }

  int status = 0;
  if (!waitUntil(child, deadline, status)) {
    killAndReap(child);
    return false;
  }
  return status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace platform::wallpaper
