// The shared system calls that must carry on when a signal interrupts them: a signal with a
// handler installed without SA_RESTART makes a blocked read or wait return EINTR.
#include "platform/posix/system_calls.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "tests/backend/temp_folder.h"

namespace {

std::atomic<int> signalsSeen{0};

void NoteSignal(int) {
  signalsSeen.fetch_add(1);
}

// While it lives, SIGUSR1 interrupts the blocking calls of the thread that receives it.
class InterruptingSignal {
 public:
  InterruptingSignal() {
    struct sigaction action {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGUSR1, &action, &previous_);
    signalsSeen = 0;
  }
  InterruptingSignal(const InterruptingSignal&) = delete;
  InterruptingSignal& operator=(const InterruptingSignal&) = delete;
  ~InterruptingSignal() { sigaction(SIGUSR1, &previous_, nullptr); }

 private:
  struct sigaction previous_ {};
};

void Pause() {
  std::this_thread::sleep_for(std::chrono::milliseconds(3));
}

TEST(SystemCalls, AReadToTheEndCarriesOnAfterSignals) {
  const InterruptingSignal interrupting;
  int ends[2] = {-1, -1};
  ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
  const pthread_t reader = pthread_self();
  std::string written;
  // Each piece comes after a signal, while the reader waits for it; more than one read's worth.
  std::thread writer([&] {
    for (int piece = 0; piece < 20; ++piece) {
      Pause();
      pthread_kill(reader, SIGUSR1);
      Pause();
      const std::string bytes(1000, static_cast<char>('a' + piece));
      written += bytes;
      EXPECT_EQ(write(ends[1], bytes.data(), bytes.size()), 1000);
    }
    close(ends[1]);
  });
  std::string read;
  const bool whole = platform::ReadToEnd(ends[0], read);
  writer.join();
  close(ends[0]);

  EXPECT_TRUE(whole);
  EXPECT_EQ(read, written);
  // Signals that fall due together arrive as one.
  EXPECT_GT(signalsSeen, 0);
}

TEST(SystemCalls, AWaitForAChildCarriesOnAfterSignals) {
  const InterruptingSignal interrupting;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    usleep(100 * 1000);
    _exit(7);
  }
  const pthread_t waiter = pthread_self();
  std::atomic<bool> done{false};
  std::thread signaller([&] {
    while (!done) {
      Pause();
      pthread_kill(waiter, SIGUSR1);
    }
  });
  int status = 0;
  const pid_t reaped = platform::WaitForChild(child, &status, 0);
  done = true;
  signaller.join();

  EXPECT_EQ(reaped, child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 7);
  EXPECT_GT(signalsSeen, 0);
}

// A read at an offset takes the whole stretch from where it was asked, and refuses a stretch
// that runs past the end of the file rather than return it short.
TEST(SystemCalls, AReadAtAnOffsetTakesTheWholeStretchOrNothing) {
  const testing_backend::TempFolder folder;
  std::string content;
  for (int i = 0; i < 300000; ++i) {
    content += static_cast<char>(i * 7 % 251);
  }
  const int fd = open(folder.write("bytes", content).c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  std::string stretch(200000, '\0');
  const auto readAt = [&](std::size_t count, std::uint64_t offset) {
    return platform::ReadAllAt(fd, reinterpret_cast<unsigned char*>(stretch.data()), count, offset);
  };
  EXPECT_TRUE(readAt(stretch.size(), 70000));
  EXPECT_TRUE(stretch == content.substr(70000, stretch.size()))
      << "the stretch read differs from the file's";
  EXPECT_FALSE(readAt(40000, content.size() - 30000));
  close(fd);
}

}  // namespace
