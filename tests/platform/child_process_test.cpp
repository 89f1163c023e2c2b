// Starting other programs, watched from outside: real programs and scripts, real processes.
#include "platform/posix/child_process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/backend/posix/process_state.h"
#include "tests/backend/temp_folder.h"

namespace {

using testing_backend::ProcessStat;
using testing_backend::StillRuns;

// Long enough for any healthy run on a loaded machine; only a hanging program reaches it.
constexpr std::chrono::seconds kAmpleLimit(30);
// How long a test waits for what another process does before it calls it a failure.
constexpr std::chrono::seconds kPatience(20);

template <typename Condition>
bool Eventually(Condition condition) {
  const auto giveUp = std::chrono::steady_clock::now() + kPatience;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > giveUp) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

bool Gone(int pid) {
  return kill(pid, 0) == -1 && errno == ESRCH;
}

// This program may ignore SIGPIPE and block signals on the thread that starts a child; the child
// must see neither. Set here so that the tests show it.
class ChildProcess : public testing::Test {
 protected:
  ChildProcess() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &oldPipeAction_);
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &blocked, &oldMask_);
  }
  ~ChildProcess() override {
    pthread_sigmask(SIG_SETMASK, &oldMask_, nullptr);
    sigaction(SIGPIPE, &oldPipeAction_, nullptr);
  }

  struct sigaction oldPipeAction_ {};
  sigset_t oldMask_{};
  testing_backend::TempFolder folder_;
};

struct RunCase {
  const char* name;
  std::vector<std::string> argv;
  bool succeeds;
  std::string output;  // all the program wrote, checked when it succeeds
};

const RunCase kRunCases[] = {
    {"every argument reaches the program as it is, no shell reads it",
     {"printf", "%s|", "a b", "$HOME;x", "*", "`id`"},
     true,
     "a b|$HOME;x|*|`id`|"},
    {"a non-zero exit status is a failure", {"sh", "-c", "echo partial; exit 3"}, false, ""},
    {"a program that is not there is a failure", {"velmora-no-such-program"}, false, ""},
    {"input comes from /dev/null", {"cat"}, true, ""},
    {"errors go to /dev/null", {"sh", "-c", "echo oops >&2"}, true, ""},
    {"a signal ignored here ends the child", {"sh", "-c", "kill -PIPE $$; exit 0"}, false, ""},
    {"a signal blocked here ends the child", {"sh", "-c", "kill -USR1 $$; exit 0"}, false, ""},
};

TEST_F(ChildProcess, TimeLimitedRunReportsTheExitStatusAndCapturesTheOutput) {
  for (const RunCase& row : kRunCases) {
    SCOPED_TRACE(row.name);
    std::string output;
    EXPECT_EQ(platform::RunWithTimeLimit(row.argv, kAmpleLimit, &output), row.succeeds);
    if (row.succeeds) {
      EXPECT_EQ(output, row.output);
    }
    EXPECT_EQ(platform::RunWithTimeLimit(row.argv, kAmpleLimit), row.succeeds);
  }
  EXPECT_FALSE(platform::RunWithTimeLimit({}, kAmpleLimit));
}

TEST_F(ChildProcess, TimeLimitedRunIsKilledWithItsGroupAndReapedAtTheLimit) {
  std::string output;
  EXPECT_FALSE(platform::RunWithTimeLimit({"sh", "-c", "sleep 60 & echo $!; wait"},
                                          std::chrono::milliseconds(300), &output));

  ASSERT_FALSE(output.empty());
  const int helper = std::stoi(output);
  // The helper is no child of ours to wait for; a killed process may take a moment to end.
  EXPECT_TRUE(Eventually([&] { return !StillRuns(helper); }));
  // The program itself was reaped: no child of ours is left, not even a zombie.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

// The child notes its process id, then waits for the test to let it go (or gives up after a while,
// which is what it finds when the start waited for it to end).
const char* const kWaitingChild =
    "cd \"$1\" || exit 1\n"
    "echo $$ > pid.new && mv pid.new pid\n"
    "i=0\n"
    "while [ ! -e release ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i + 1)); done\n"
    "if [ -e release ]; then echo released; else echo 'gave up'; fi > outcome.new\n"
    "mv outcome.new outcome\n";

TEST_F(ChildProcess, DetachedChildRunsInItsOwnSessionAndLeavesNoZombie) {
  const std::string script = folder_.write("child.sh", kWaitingChild);

  platform::StartDetached({"sh", script, folder_.path()});

  ASSERT_TRUE(Eventually([&] { return folder_.exists("pid"); }));
  const int pid = std::stoi(folder_.read("pid"));
  const auto stat = ProcessStat(pid);
  ASSERT_TRUE(stat && stat->size() > 3);
  EXPECT_EQ((*stat)[3], std::to_string(pid)) << "session";
  for (int fd = 0; fd <= 2; ++fd) {
    SCOPED_TRACE(fd);
    char target[64] = {};
    const std::string link = "/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd);
    ASSERT_GT(readlink(link.c_str(), target, sizeof target - 1), 0);
    EXPECT_STREQ(target, "/dev/null");
  }

  folder_.write("release");
  ASSERT_TRUE(Eventually([&] { return folder_.exists("outcome"); }));
  EXPECT_EQ(folder_.read("outcome"), "released\n");
  // Reaped by the program that started it: the process is gone, not left as a zombie.
  EXPECT_TRUE(Eventually([&] { return Gone(pid); }));
}

}  // namespace
