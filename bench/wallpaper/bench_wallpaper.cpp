// Times applying a 1920x1080 24-bit bitmap on the X11 root window, the whole apply from file to
// properties, against "feh --bg-fill" as a whole process on the same private Xvfb server, and
// checks that the apply is lossless. Prints only the figures; diagnostics go to stderr.
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include <QImage>

#include "platform/posix/wallpaper/wallpaper_posix.h"
#include "tests/backend/temp_folder.h"
#include "tests/wallpaper/scoped_environment.h"
#include "tests/wallpaper/xvfb_server.h"

// Xlib after Qt: its macros break Qt's headers.
#include "tests/wallpaper/x11_readback.h"

extern char** environ;

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kRounds = 15;

// Every pixel differs from its neighbours, so any loss shows in the comparison.
QImage PatternImage() {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  for (int y = 0; y < kHeight; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < kWidth; ++x) {
      line[x] = qRgb(x & 0xff, y & 0xff, (x * 7 + y * 13) & 0xff);
    }
  }
  return image;
}

double Milliseconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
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
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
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
  wallpaper_test::ScopedEnvironment environment;
  environment.set("DISPLAY", server.displayName());
  environment.set("XDG_CURRENT_DESKTOP", "");
  environment.set("WAYLAND_DISPLAY", "");
  environment.set("SWAYSOCK", "");
  // feh must not write its restore script into the user's home.
  environment.set("HOME", files.path());

  const QImage image = PatternImage();
  const std::string path = files.file("wallpaper.bmp");
  if (!image.save(QString::fromStdString(path), "BMP")) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return 1;
  }

  // The two take turns, after one warm-up run each, so that both meet the same load on the
  // machine.
  platform::PosixWallpaper wallpaper;
  const auto apply = [&] { wallpaper.apply(path); };
  bool fehRan = true;
  const auto feh = [&] { fehRan = RunProgram({"feh", "--no-fehbg", "--bg-fill", path}) && fehRan; };
  apply();
  feh();
  std::vector<double> applyTimes;
  std::vector<double> fehTimes;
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
  const double applyMs = Median(applyTimes);
  const double fehMs = Median(fehTimes);
  std::printf("apply_1080p %.1f ms\n", applyMs);
  std::printf("feh_1080p %.1f ms\n", fehMs);
  std::fprintf(stderr, "apply takes %.2f of feh's time (goal: at most 0.33)\n", applyMs / fehMs);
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
