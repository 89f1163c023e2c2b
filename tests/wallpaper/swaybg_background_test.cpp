// The swaybg that this program keeps on a Wayland compositor with no desktop we know, run against
// a stand-in swaybg on PATH: a script that notes its process id and arguments, then behaves as
// the case needs (draws and stays, fails, ignores SIGTERM). The real swaybg is tested under a
// headless sway by the end-to-end tests.
#include "platform/posix/wallpaper/swaybg_background.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <QImage>

#include "platform/posix/wallpaper/wallpaper_posix.h"
#include "tests/backend/posix/process_state.h"
#include "tests/backend/posix/scoped_environment.h"
#include "tests/backend/temp_folder.h"

namespace {

using namespace std::chrono_literals;
using platform::wallpaper::SwaybgBackground;

// What a stand-in does once it has noted its run. A swaybg that draws stays until it is ended.
constexpr const char* kDraws = "exec /bin/sleep 600\n";
constexpr const char* kFails = "exit 1\n";
constexpr const char* kEndsAtOnce = "exit 0\n";
constexpr const char* kIgnoresTerm = "trap '' TERM\nwhile :; do /bin/sleep 1; done\n";

struct NotedRun {
  int pid;
  std::vector<std::string> arguments;
};

bool WaitFor(const std::function<bool()>& condition, std::chrono::seconds patience = 10s) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) {
      return false;
    }
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

bool NoChildLeft() {
  return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

class Swaybg : public testing::Test {
 protected:
  Swaybg() {
    environment_.set("PATH", tools_.path());
    behave(kDraws);
  }

  // From now on the stand-in behaves so.
  void behave(const std::string& behaviour) {
    const std::string path = tools_.file("swaybg");
    // Each run notes one line: its process id, then each argument after a unit separator. The
    // line goes out in one write, so that runs started together do not mix their lines.
    std::ofstream(path, std::ios::binary) << "#!/bin/sh\ncd '" << tools_.path() << "' || exit 1\n"
                                          << "line=$(printf '%s' \"$$\"; printf '\\037%s' \"$@\")\n"
                                          << "printf '%s\\n' \"$line\" >> runs\n"
                                          << behaviour;
    ASSERT_EQ(chmod(path.c_str(), 0755), 0);
  }

  std::vector<NotedRun> runs() const {
    std::vector<NotedRun> all;
    std::istringstream in(tools_.read("runs"));
    for (std::string line; std::getline(in, line);) {
      std::istringstream fields(line);
      std::string field;
      std::getline(fields, field, '\037');
      NotedRun& run = all.emplace_back(NotedRun{std::stoi(field), {}});
      while (std::getline(fields, field, '\037')) {
        run.arguments.push_back(field);
      }
    }
    return all;
  }

  // The stand-ins noted so far that still run, in the order they started.
  std::vector<int> running() const {
    std::vector<int> pids;
    for (const NotedRun& run : runs()) {
      if (testing_backend::StillRuns(run.pid)) {
        pids.push_back(run.pid);
      }
    }
    return pids;
  }

  int startedRun(std::size_t count) const {
    EXPECT_TRUE(WaitFor([&] { return runs().size() >= count; })) << "run " << count;
    const std::vector<NotedRun> all = runs();
    return all.size() >= count ? all[count - 1].pid : -1;
  }

  std::string picture(const std::string& name) {
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(qRgb(10, 20, 30));
    const std::string path = images_.file(name);
    EXPECT_TRUE(image.save(QString::fromStdString(path), "BMP"));
    return path;
  }

  testing_backend::TempFolder tools_;
  testing_backend::TempFolder images_;
  testing_backend::ScopedEnvironment environment_;
};

TEST_F(Swaybg, EachChangeReplacesTheOneBeforeOnlyAfterTheNewOneHasRun) {
  const std::string first = images_.file("a b 'q' \"d\" $HOME `id` ;x.bmp");
  const std::string second = images_.file("-o.bmp");
  {
    SwaybgBackground background(1500ms, 1s);
    background.show(first);
    const int firstPid = startedRun(1);
    background.show(second);
    const int secondPid = startedRun(2);
    // The screen is never bare: the first still draws while the second starts.
    EXPECT_EQ(running(), (std::vector<int>{firstPid, secondPid}));
    EXPECT_TRUE(WaitFor([&] { return running() == std::vector<int>{secondPid}; }));
    const std::vector<NotedRun> all = runs();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].arguments, (std::vector<std::string>{"-o", "*", "-i", first, "-m", "fill"}));
    EXPECT_EQ(all[1].arguments, (std::vector<std::string>{"-o", "*", "-i", second, "-m", "fill"}));
  }
  EXPECT_TRUE(running().empty());
  EXPECT_TRUE(NoChildLeft());
}

// A rotation alone in its folder applies the same file at every tick: while the file is
// unchanged and the newest swaybg still shows it, no swaybg is started for it.
TEST_F(Swaybg, TheSamePictureStartsNoSecondSwaybg) {
  const std::string path = picture("same.bmp");
  SwaybgBackground background(100ms, 1s);
  background.show(path);
  const int first = startedRun(1);

  background.show(path);
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(runs().size(), 1u);
  EXPECT_EQ(running(), std::vector<int>{first});

  // The file changes: a swaybg is started for it as it is now.
  picture("same.bmp");
  background.show(path);
  const int second = startedRun(2);
  EXPECT_TRUE(WaitFor([&] { return running() == std::vector<int>{second}; }));

  // The swaybg that showed it is gone: another is started.
  kill(second, SIGKILL);
  EXPECT_TRUE(WaitFor([&] { return running().empty(); }));
  background.show(path);
  startedRun(3);
}

TEST_F(Swaybg, ManyQuickChangesLeaveTheLastOneAlone) {
  {
    SwaybgBackground background(300ms, 1s);
    for (int i = 0; i < 6; ++i) {
      background.show(images_.file("p" + std::to_string(i) + ".bmp"));
    }
    startedRun(6);
    // Runs started together may note themselves in any order: the last one shows p5.bmp.
    int last = -1;
    for (const NotedRun& run : runs()) {
      if (run.arguments.size() > 3 && run.arguments[3] == images_.file("p5.bmp")) {
        last = run.pid;
      }
    }
    EXPECT_TRUE(WaitFor([&] { return running() == std::vector<int>{last}; }));
  }
  EXPECT_TRUE(running().empty());
  EXPECT_TRUE(NoChildLeft());
}

TEST_F(Swaybg, ANewOneThatEndsAtOnceLeavesThePictureBefore) {
  struct BadCase {
    const char* name;
    const char* behaviour;
  };
  const BadCase cases[] = {
      {"fails", kFails},
      {"ends with success but draws nothing", kEndsAtOnce},
      {"fails after starting up", "/bin/sleep 0.05\nexit 1\n"},
  };
  for (const BadCase& row : cases) {
    SCOPED_TRACE(row.name);
    std::remove(tools_.file("runs").c_str());
    behave(kDraws);
    {
      SwaybgBackground background(500ms, 1s);
      background.show(images_.file("good.bmp"));
      const int good = startedRun(1);
      behave(row.behaviour);
      background.show(images_.file("bad.bmp"));
      // Well past the grace: the one that draws is still the only one.
      std::this_thread::sleep_for(1s);
      EXPECT_EQ(running(), std::vector<int>{good});
    }
    EXPECT_TRUE(running().empty());
    EXPECT_TRUE(NoChildLeft());
  }
}

TEST_F(Swaybg, OneThatIgnoresTermIsKilled) {
  behave(kIgnoresTerm);
  {
    SwaybgBackground background(200ms, 500ms);
    background.show(images_.file("a.bmp"));
    startedRun(1);
    background.show(images_.file("b.bmp"));
    const int second = startedRun(2);
    EXPECT_TRUE(WaitFor([&] { return running() == std::vector<int>{second}; }));
  }
  EXPECT_TRUE(running().empty());
  EXPECT_TRUE(NoChildLeft());
}

TEST_F(Swaybg, MissingSwaybgStartsNothing) {
  std::remove(tools_.file("swaybg").c_str());
  {
    SwaybgBackground background;
    EXPECT_NO_THROW(background.show(images_.file("a.bmp")));
    EXPECT_TRUE(NoChildLeft());
  }
  EXPECT_TRUE(runs().empty());
}

TEST_F(Swaybg, EndsWhenThisProgramIsKilled) {
  const pid_t program = fork();
  ASSERT_GE(program, 0);
  if (program == 0) {
    SwaybgBackground background;
    background.show(images_.file("a.bmp"));
    WaitFor([&] { return !runs().empty(); });
    // No destructor runs: only the kernel can end the swaybg now.
    raise(SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(waitpid(program, &status, 0), program);
  ASSERT_TRUE(WIFSIGNALED(status));
  const std::vector<NotedRun> all = runs();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_TRUE(WaitFor([&] { return !testing_backend::StillRuns(all[0].pid); }));
}

// The sessions of Wayland compositors with no desktop we know, as each sets its variables: the
// program's own swaybg shows the picture.
TEST_F(Swaybg, WaylandCompositorsWithNoKnownDesktopGetIt) {
  struct SessionCase {
    const char* name;
    const char* currentDesktop;
    const char* display;
  };
  const SessionCase cases[] = {
      {"Hyprland", "Hyprland", ":0"},   {"river", "river", ""},
      {"labwc", "labwc:wlroots", ":1"}, {"Wayfire", "Wayfire", ""},
      {"no desktop named", "", ""},
  };
  const std::string path = picture("pic.bmp");
  for (const SessionCase& row : cases) {
    SCOPED_TRACE(row.name);
    std::remove(tools_.file("runs").c_str());
    testing_backend::ScopedEnvironment session;
    session.set("XDG_CURRENT_DESKTOP", row.currentDesktop);
    session.set("WAYLAND_DISPLAY", "wayland-1");
    session.set("DISPLAY", row.display);
    session.set("SWAYSOCK", "");
    {
      platform::PosixWallpaper wallpaper;
      wallpaper.apply(path);
      startedRun(1);
      EXPECT_EQ(runs()[0].arguments,
                (std::vector<std::string>{"-o", "*", "-i", path, "-m", "fill"}));
    }
    EXPECT_TRUE(running().empty());
    EXPECT_TRUE(NoChildLeft());
  }
}

}  // namespace
