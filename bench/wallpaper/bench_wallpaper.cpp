// Times applying a 1920x1080 24-bit bitmap on the X11 root window, the whole apply from file to
// properties, against "feh --bg-fill" as a whole process on the same private Xvfb server, and
// checks that the apply is lossless; the CPU time this process spends on one such change, and on
// a rotation tick that applies the picture already shown; and how far the memory rises while a
// picture whose header claims 30000x30000 pixels is offered. Prints only the figures, each with
// its goal; diagnostics go to stderr.
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QImage>

#include "platform/posix/system_calls.h"
#include "platform/posix/wallpaper/wallpaper_posix.h"
#include "tests/backend/posix/scoped_environment.h"
#include "tests/backend/temp_folder.h"
#include "tests/wallpaper/peak_memory.h"
#include "tests/wallpaper/picture_files.h"
#include "tests/wallpaper/test_pictures.h"
#include "tests/wallpaper/xvfb_server.h"

// Xlib after Qt: its macros break Qt's headers.
#include "tests/wallpaper/x11_readback.h"

extern char** environ;

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kRounds = 15;
constexpr int kTicks = 200;

double Milliseconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// CPU time of this process, all its threads, in milliseconds; children are not counted.
double CpuMilliseconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Runs a program to its end; true when it exited with status 0.
bool RunProgram(std::vector<std::string> arguments) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);
  // Whatever the program says is a diagnostic: it goes to stderr, keeping stdout for figures.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    return false;
  }
  int status = 0;
  platform::WaitForChild(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Empty when the root window shows image pixel for pixel, else what differs.
std::string RootDifference(const std::string& displayName, const QImage& image) {
  Display* display = XOpenDisplay(displayName.c_str());
  if (display == nullptr) {
    return "cannot open " + displayName;
  }
  const QImage shown = wallpaper_test::ReadDrawable(display, DefaultRootWindow(display));
  XCloseDisplay(display);
  return wallpaper_test::FirstDifference(shown, image);
}

int Run() {
  const wallpaper_test::XvfbServer server(kWidth, kHeight, 24);
  const testing_backend::TempFolder files;
  testing_backend::ScopedEnvironment environment;
  environment.set("DISPLAY", server.displayName());
  environment.set("XDG_CURRENT_DESKTOP", "");
  environment.set("WAYLAND_DISPLAY", "");
  environment.set("SWAYSOCK", "");
  // feh must not write its restore script into the user's home.
  environment.set("HOME", files.path());

  const QImage image = wallpaper_test::PatternImage(kWidth, kHeight);
  const std::string path = files.file("wallpaper.bmp");
  if (!image.save(QString::fromStdString(path), "BMP")) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return 1;
  }

  // The two take turns, after one warm-up run each, so that both meet the same load on the
  // machine.
  platform::PosixWallpaper wallpaper;
  double applyCpu = 0;
  const auto apply = [&] {
    const double before = CpuMilliseconds();
    wallpaper.apply(path);
    applyCpu += CpuMilliseconds() - before;
  };
  bool fehRan = true;
  const auto feh = [&] { fehRan = RunProgram({"feh", "--no-fehbg", "--bg-fill", path}) && fehRan; };
  apply();
  feh();
  std::vector<double> applyTimes;
  std::vector<double> fehTimes;
  applyCpu = 0;
  for (int round = 0; round < kRounds; ++round) {
    applyTimes.push_back(Milliseconds(apply));
    fehTimes.push_back(Milliseconds(feh));
  }
  if (!fehRan) {
    std::fprintf(stderr, "feh did not run (Debian package: feh)\n");
    return 1;
  }

  apply();
  const std::string difference = RootDifference(server.displayName(), image);
  if (!difference.empty()) {
    std::fprintf(stderr, "the apply is not lossless: %s\n", difference.c_str());
    return 1;
  }
  const double cpuPerChange = applyCpu / kRounds;

  // A rotation alone in its folder: each tick applies the picture shown.
  const double ticksStart = CpuMilliseconds();
  for (int tick = 0; tick < kTicks; ++tick) {
    wallpaper.apply(path);
  }
  const double reapplyCpu = (CpuMilliseconds() - ticksStart) / kTicks;

  // In a child with a wallpaper of its own that has shown a picture, as the program in the
  // tray has.
  const std::string bomb =
      files.write("x.bmp", wallpaper_test::ProgressiveJpegClaiming(30000, 30000));
  std::optional<platform::PosixWallpaper> resting;
  const std::optional<std::uint64_t> bombGrowth = wallpaper_test::PeakGrowthInChild(
      [&] {
        resting.emplace();
        resting->apply(path);
      },
      [&] { resting->apply(bomb); });
  if (!bombGrowth) {
    std::fprintf(stderr, "the peak memory could not be measured\n");
    return 1;
  }
  const double applyMs = Median(applyTimes);
  const double fehMs = Median(fehTimes);
  std::printf("apply_1080p %.1f ms (goal: at most %.1f, one fifth of feh_1080p; lossless)\n",
              applyMs, fehMs / 5);
  std::printf("feh_1080p %.1f ms\n", fehMs);
  std::printf("cpu_per_change_1080p %.1f ms (goal: under 5)\n", cpuPerChange);
  std::printf("reapply_same_cpu %.3f ms (goal: under 1)\n", reapplyCpu);
  std::printf(
      "bomb_peak_mb %.1f MB (goal: under 64; above the program's own, while a 30000x30000 "
      "progressive JPEG is offered)\n",
      static_cast<double>(*bombGrowth) / (1 << 20));
  return 0;
}

}  // namespace

int main() {
  try {
    return Run();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}
