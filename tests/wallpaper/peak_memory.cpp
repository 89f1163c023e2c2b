/*
 * Measures the peak memory of a piece of work in a forked child, which resets its peak after
 * preparation and pipes the rise back as eight bytes. The parent reaps the child and answers only
 * when a full value arrived and the exit status is 0.
 */
#include "tests/wallpaper/peak_memory.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>

#include "platform/posix/system_calls.h"

namespace wallpaper_test {
namespace {

// A field of /proc/self/status in bytes: "VmRSS" now, "VmHWM" the peak.
std::optional<std::uint64_t> StatusBytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(field + ":", 0) == 0) {
      // Values are in kB; stoull skips the blanks after the colon and stops at the unit, so
      // "VmHWM:  2048 kB" gives 2097152.
      return std::stoull(line.substr(field.size() + 1)) * 1024;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::uint64_t> PeakGrowthInChild(const std::function<void()>& prepare,
                                               const std::function<void()>& work) {
  int channel[2];
  if (pipe(channel) != 0) {
    return std::nullopt;
  }
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    prepare();
    const std::optional<std::uint64_t> before = StatusBytes("VmRSS");
    // Writing 5 sets the peak back to what is resident now.
    std::ofstream("/proc/self/clear_refs") << "5";
    work();
    const std::optional<std::uint64_t> peak = StatusBytes("VmHWM");
    if (before && peak) {
      const std::uint64_t growth = *peak > *before ? *peak - *before : 0;
      if (write(channel[1], &growth, sizeof growth) != sizeof growth) {
        _exit(1);
      }
    }
    _exit(0);
  }
  // The parent closes its write end so that the read sees end of file, rather than blocking, when
  // the child ends without writing.
  close(channel[1]);
  std::uint64_t growth = 0;
  ssize_t got = 0;
  while (child > 0 && (got = read(channel[0], &growth, sizeof growth)) < 0 && errno == EINTR) {
  }
  close(channel[0]);
  int status = 0;
  if (child > 0) {
    platform::WaitForChild(child, &status, 0);
  }
  if (child <= 0 || got != sizeof growth || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return std::nullopt;
  }
  return growth;
}

}  // namespace wallpaper_test
