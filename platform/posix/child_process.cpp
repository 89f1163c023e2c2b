#include "platform/posix/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <future>
#include <optional>
#include <system_error>
#include <thread>

#include "platform/posix/file_descriptor.h"
#include "platform/posix/system_calls.h"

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
  WaitForChild(child, &status, 0);
}

std::chrono::milliseconds Remaining(Clock::time_point deadline) {
  return std::max(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()),
                  std::chrono::milliseconds(0));
}

// Collects what the child writes until it closes its output or the deadline passes.
void ReadOutput(int fd, Clock::time_point deadline, std::string& output) {
  for (;;) {
    pollfd waiting{fd, POLLIN, 0};
    const int ready = poll(&waiting, 1, static_cast<int>(Remaining(deadline).count()));
    if (ready < 0 && errno == EINTR) {
      continue;
    }
    if (ready <= 0) {
      return;
    }
    if (ReadSome(fd, output) <= 0) {
      return;
    }
  }
}

// Waits for the child to end, at most until the deadline; false when it is still running then.
bool WaitUntil(pid_t child, Clock::time_point deadline, int& status) {
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    const pid_t done = WaitForChild(child, &status, WNOHANG);
    if (done == child) {
      return true;
    }
    if (done < 0) {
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

// Where execvp would find the program: argv[0] itself when it holds a "/", otherwise the first
// regular, executable file of that name in a folder of PATH.
std::optional<std::string> FindProgram(const std::string& name) {
  if (name.empty()) {
    return std::nullopt;
  }
  if (name.find('/') != std::string::npos) {
    return name;
  }
  const char* variable = std::getenv("PATH");
  const std::string path = variable != nullptr ? variable : "/bin:/usr/bin";
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = path.find(':', start);
    const std::string folder = path.substr(start, end == std::string::npos ? end : end - start);
    const std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + name;
    struct stat status {};
    if (stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
        access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
    if (end == std::string::npos) {
      return std::nullopt;
    }
    start = end + 1;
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

std::optional<pid_t> StartTiedToThisThread(const std::vector<std::string>& argv) {
  if (argv.empty()) {
    return std::nullopt;
  }
  const std::optional<std::string> program = FindProgram(argv[0]);
  if (!program) {
    return std::nullopt;
  }
  // Everything the child needs is made before the fork: in a copy of a multi-threaded program
  // only async-signal-safe calls may run.
  std::vector<char*> arguments;
  for (const std::string& argument : argv) {
    arguments.push_back(const_cast<char*>(argument.c_str()));
  }
  arguments.push_back(nullptr);
  const pid_t parent = getpid();
  // posix_spawn cannot ask for the parent-death signal, so this is fork and exec.
  const pid_t child = fork();
  if (child < 0) {
    return std::nullopt;
  }
  if (child == 0) {
    sigset_t noSignals;
    sigemptyset(&noSignals);
    sigprocmask(SIG_SETMASK, &noSignals, nullptr);
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    for (int signal = 1; signal < NSIG; ++signal) {
      sigaction(signal, &byDefault, nullptr);
    }
    setpgid(0, 0);
    // Asked for after the fork: the parent may have ended in between, then nobody would send it.
    if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != parent) {
      _exit(127);
    }
    const int null = open("/dev/null", O_RDWR);
    if (null < 0 || dup2(null, STDIN_FILENO) < 0 || dup2(null, STDOUT_FILENO) < 0 ||
        dup2(null, STDERR_FILENO) < 0) {
      _exit(127);
    }
    if (null > STDERR_FILENO) {
      close(null);
    }
    execve(program->c_str(), arguments.data(), environ);
    _exit(127);
  }
  // Also here, so that the group exists whichever of the two runs first.
  setpgid(child, child);
  return child;
}

}  // namespace platform
