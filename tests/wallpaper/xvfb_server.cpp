/*
 * Starts a private Xvfb with posix_spawnp, its standard streams on /dev/null and a pipe's write
 * end on descriptor 3, then learns the display Xvfb picked by reading the number it writes there.
 * The constructor throws when the pipe, the spawn or that number fails, and stops the child first
 * in the last case. The destructor sends SIGTERM and waits for the child to end.
 */
#include "tests/wallpaper/xvfb_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <vector>

#include "platform/posix/system_calls.h"

extern char** environ;

namespace wallpaper_test {

namespace {

// -displayfd names this descriptor, and the spawn's dup2 puts the pipe's write end on it in the
// child.
constexpr int kDisplayNumberFd = 3;
constexpr int kStartTimeoutMs = 20000;

// Reads the display number Xvfb writes, followed by a newline, once it accepts clients.
std::string ReadDisplayNumber(int fd) {
  std::string number;
  for (;;) {
    pollfd waiting{fd, POLLIN, 0};
    // The 20-second wait starts again for each byte, and an interrupted poll is retried.
    const int ready = poll(&waiting, 1, kStartTimeoutMs);
    if (ready < 0 && errno == EINTR) {
      continue;
    }
    char c = 0;
    // A timeout, a poll error or end of file (Xvfb quit before writing) gives empty text, which
    // the constructor takes as failure; "3\n" gives "3".
    if (ready <= 0 || read(fd, &c, 1) != 1) {
      return "";
    }
    if (c == '\n') {
      return number;
    }
    number += c;
  }
}

void Stop(pid_t pid) {
  kill(pid, SIGTERM);
  int status = 0;
  // Waiting after SIGTERM collects the child's exit status, so no finished process is left behind.
  platform::WaitForChild(pid, &status, 0);
}

}  // namespace

XvfbServer::XvfbServer(int width, int height, int depth, const std::vector<std::string>& options) {
  int ends[2];
  // With O_CLOEXEC, exec closes both original ends in the child; only the copy that dup2 makes on
  // descriptor 3 stays open there.
  if (pipe2(ends, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, ends[1], kDisplayNumberFd);

  const std::string screen =
      std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(depth);
  std::vector<std::string> arguments = {"Xvfb",     "-displayfd", std::to_string(kDisplayNumberFd),
                                        "-screen",  "0",          screen,
                                        "-noreset", "-nolisten",  "tcp"};
  arguments.insert(arguments.end(), options.begin(), options.end());
  std::vector<char*> argv;
  // argv points into the strings in arguments, so arguments must live until the spawn is done.
  for (std::string& argument : arguments) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);

  const int spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end has to be closed first, so a Xvfb that exits without writing shows as
  // end of file instead of a full timeout.
  close(ends[1]);
  if (spawned != 0) {
    close(ends[0]);
    throw std::runtime_error("cannot start Xvfb");
  }
  const std::string number = ReadDisplayNumber(ends[0]);
  close(ends[0]);
  if (number.empty()) {
    Stop(pid_);
    throw std::runtime_error("Xvfb did not come up");
  }
  // "3" becomes ":3".
  displayName_ = ":" + number;
}

XvfbServer::~XvfbServer() {
  Stop(pid_);
}

}  // namespace wallpaper_test
