// Starting other programs. Always with an argument vector, never through a shell: argv[0] is the
// program, looked up on PATH when it holds no "/", and every argument reaches it as it is. The
// program starts with no blocked signals and the default action for every signal (this program may
// ignore SIGPIPE, which a child must not inherit), and reads its input from /dev/null.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Starts the program and leaves it to run on its own: a session of its own, output and errors to
// /dev/null, not waited for. It is reaped when it ends, so it leaves no zombie behind. The outcome
// is not reported.
void StartDetached(const std::vector<std::string>& argv);

// Runs the program in a process group of its own, its output into *output (or /dev/null when
// output is null) and its errors to /dev/null, and waits for it at most limit: a run still going
// then is killed with every process in its group, and reaped. True when the program ran and exited
// with status 0; output then holds all it wrote.
bool RunWithTimeLimit(const std::vector<std::string>& argv, std::chrono::milliseconds limit,
                      std::string* output = nullptr);

// Starts the program in a process group of its own, its output and errors to /dev/null, and leaves
// it running: the caller waits for it (waitpid) and ends it. Should the calling thread end first,
// in an abnormal end of this program too, the kernel sends the program SIGTERM. Nothing when the
// program is not found on PATH or cannot be started; one that is found but cannot be run exits at
// once with status 127.
std::optional<pid_t> StartTiedToThisThread(const std::vector<std::string>& argv);

}  // namespace platform
