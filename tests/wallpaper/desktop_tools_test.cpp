// The desktop-tool methods, run against stand-in tools on PATH.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <QImage>

#include "platform/posix/wallpaper/wallpaper_posix.h"
#include "tests/backend/posix/process_state.h"
#include "tests/backend/posix/scoped_environment.h"
#include "tests/backend/temp_folder.h"
#include "tests/wallpaper/damaged_bitmaps.h"
#include "tests/wallpaper/picture_files.h"
#include "tests/wallpaper/stand_in_tools.h"
#include "tests/wallpaper/test_pictures.h"

namespace {

using wallpaper_test::Call;

// Every tool the desktop code may run. Each is placed in a folder that becomes PATH, so the calls
// are recorded in that folder and the tools on the real PATH are not found.
const char* const kToolNames[] = {"gsettings",  "dbus-send", "xfconf-query",
                                  "pcmanfm-qt", "pcmanfm",   "swaymsg"};

// Blanks, both quotes, a variable, a command substitution, a backslash, a separator and a
// newline: a shell or a careless tool would act on every one.
const std::string kHostileName = "a b 'q' \"d\" $HOME `id` \\ ;x\ny.bmp";

// The four variables that pick a session; useSession sets all of them each time, so no value
// lingers from an earlier case.
struct SessionVariables {
  const char* currentDesktop;
  const char* waylandDisplay;
  const char* display;
  const char* swaySocket;
};

class DesktopTools : public testing::Test {
 protected:
  // Every test starts with all tools present and PATH naming only their folder; a test that needs
  // other tools or another PATH sets its own over this.
  DesktopTools() {
    for (const char* tool : kToolNames) {
      tools_.add(tool);
    }
    environment_.set("PATH", tools_.folder());
  }

  void useSession(const SessionVariables& session) {
    environment_.set("XDG_CURRENT_DESKTOP", session.currentDesktop);
    environment_.set("WAYLAND_DISPLAY", session.waylandDisplay);
    environment_.set("DISPLAY", session.display);
    environment_.set("SWAYSOCK", session.swaySocket);
  }

  // A real bitmap at name in the image folder.
  std::string writeBitmap(const std::string& name) {
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(qRgb(10, 20, 30));
    const std::string path = images_.file(name);
    EXPECT_TRUE(image.save(QString::fromStdString(path), "BMP"));
    return path;
  }

  // text with every "{dir}" replaced by the image folder.
  std::string inImageFolder(std::string text) const {
    // Example: with the folder "/tmp/t/", "{dir}/pic.bmp" becomes "/tmp/t/pic.bmp"; the loop runs
    // until no "{dir}" is left.
    for (std::size_t at; (at = text.find("{dir}")) != std::string::npos;) {
      // The folder without its trailing "/", as "{dir}/name" reads.
      text.replace(at, 5, images_.path().substr(0, images_.path().size() - 1));
    }
    return text;
  }

  // Fills every argument of every expected call, keeping the order and count of the calls.
  std::vector<Call> inImageFolder(const std::vector<Call>& calls) const {
    std::vector<Call> result;
    for (const Call& call : calls) {
      Call& filled = result.emplace_back();
      for (const std::string& argument : call) {
        filled.push_back(inImageFolder(argument));
      }
    }
    return result;
  }

  testing_backend::ScopedEnvironment environment_;
  wallpaper_test::StandInTools tools_;
  testing_backend::TempFolder images_;
};

// xfconfListing is what xfconf-query is given to answer with; expected holds each call in the
// order made, with "{dir}" standing for the image folder.
struct ToolCase {
  const char* name;
  SessionVariables session;
  std::string fileName;
  std::string xfconfListing;
  std::vector<Call> expected;
};

// The expected script argument: "string:" types it for dbus-send, and the file URI is
// percent-encoded, so no quote, backslash or newline from the name is left inside the script's
// string literal.
const char* const kPlasmaScript =
    "string:var image = "
    "\"file://{dir}/a%20b%20%27q%27%20%22d%22%20%24HOME%20%60id%60%20%5C%20%3Bx%0Ay.bmp\";\n"
    "var all = desktops();\n"
    "for (var i = 0; i < all.length; i++) {\n"
    "  all[i].wallpaperPlugin = \"org.kde.image\";\n"
    "  all[i].currentConfigGroup = [\"Wallpaper\", \"org.kde.image\", \"General\"];\n"
    "  all[i].writeConfig(\"Image\", image);\n"
    "}\n";

const ToolCase kToolCases[] = {
    {"GNOME: both picture URIs",
     {"ubuntu:GNOME", "wayland-0", ":0", ""},
     kHostileName,
     "",
     {{"gsettings", "set", "org.gnome.desktop.background", "picture-uri",
       "'file://{dir}/a%20b%20%27q%27%20%22d%22%20%24HOME%20%60id%60%20%5C%20%3Bx%0Ay.bmp'"},
      {"gsettings", "set", "org.gnome.desktop.background", "picture-uri-dark",
       "'file://{dir}/a%20b%20%27q%27%20%22d%22%20%24HOME%20%60id%60%20%5C%20%3Bx%0Ay.bmp'"}}},
    {"Cinnamon",
     {"X-Cinnamon", "", ":0", ""},
     kHostileName,
     "",
     {{"gsettings", "set", "org.cinnamon.desktop.background", "picture-uri",
       "'file://{dir}/a%20b%20%27q%27%20%22d%22%20%24HOME%20%60id%60%20%5C%20%3Bx%0Ay.bmp'"}}},
    {"MATE: the path itself as a GVariant string",
     {"MATE", "", ":0", ""},
     kHostileName,
     "",
     {{"gsettings", "set", "org.mate.background", "picture-filename",
       "'{dir}/a b \\'q\\' \"d\" $HOME `id` \\\\ ;x\\u000ay.bmp'"}}},
    {"KDE Plasma: one script for every desktop",
     {"KDE", "wayland-0", ":1", ""},
     kHostileName,
     "",
     {{"dbus-send", "--session", "--dest=org.kde.plasmashell", "--type=method_call", "/PlasmaShell",
       "org.kde.PlasmaShell.evaluateScript", kPlasmaScript}}},
    {"XFCE: every monitor and workspace listed",
     {"XFCE", "", ":0", ""},
     kHostileName,
     "/backdrop/screen0/monitorHDMI-1/workspace0/last-image\n"
     "/backdrop/screen0/monitorHDMI-1/workspace0/image-style\n"
     "/backdrop/screen0/monitorDP-2/workspace1/last-image\n"
     "/desktop-icons/last-image\n",
     {{"xfconf-query", "-c", "xfce4-desktop", "-l"},
      {"xfconf-query", "-c", "xfce4-desktop", "-p",
       "/backdrop/screen0/monitorHDMI-1/workspace0/last-image", "-s", "{dir}/" + kHostileName},
      {"xfconf-query", "-c", "xfce4-desktop", "-p",
       "/backdrop/screen0/monitorDP-2/workspace1/last-image", "-s", "{dir}/" + kHostileName}}},
    // With a display, one property per monitor is created (tests/e2e shows xfdesktop take it).
    {"XFCE: nothing listed and no display to name a monitor, nothing created",
     {"XFCE", "", ":4095", ""},
     kHostileName,
     "",
     {{"xfconf-query", "-c", "xfce4-desktop", "-l"}}},
    {"LXQt",
     {"LXQt", "", ":0", ""},
     kHostileName,
     "",
     {{"pcmanfm-qt", "--set-wallpaper", "{dir}/" + kHostileName}}},
    {"LXDE",
     {"LXDE", "", ":0", ""},
     kHostileName,
     "",
     {{"pcmanfm", "--set-wallpaper", "{dir}/" + kHostileName}}},
    {"sway: a path it can take",
     {"", "wayland-1", "", "/run/user/1000/sway-ipc.sock"},
     "a b `id` ;x,y.bmp",
     "",
     {{"swaymsg", "output", "*", "bg", "\"'{dir}/a b `id` ;x,y.bmp'\"", "fill"}}},
    {"sway: a path it would rewrite is not sent",
     {"sway", "wayland-1", "", ""},
     kHostileName,
     "",
     {}},
};

// Each row gets fresh tools and a fresh PATH inside the loop, so the calls compared are that row's
// alone; only xfconf-query answers, and it answers with the row's listing.
TEST_F(DesktopTools, EachDesktopGetsItsToolWithThePathUninterpreted) {
  for (const ToolCase& row : kToolCases) {
    SCOPED_TRACE(row.name);
    wallpaper_test::StandInTools tools;
    for (const char* tool : kToolNames) {
      tools.add(tool, tool == std::string("xfconf-query") ? row.xfconfListing : "");
    }
    testing_backend::ScopedEnvironment environment;
    environment.set("PATH", tools.folder());
    // Set through the fixture's environment_; every row sets all four variables, so none carries
    // over from the row before.
    useSession(row.session);

    // A new PosixWallpaper for each row, given a real bitmap written under the row's file name in
    // the image folder.
    platform::PosixWallpaper().apply(writeBitmap(row.fileName));

    // Compared whole: an extra, missing or reordered call, or any argument that a shell has
    // changed, fails the row.
    EXPECT_EQ(tools.calls(), inImageFolder(row.expected));
  }
}

// The file is named bare, yet the expected call names it by its full path in the image folder, so
// apply must resolve it against the current folder.
TEST_F(DesktopTools, RelativePathIsTakenFromTheCurrentFolder) {
  useSession({"LXQt", "", ":0", ""});
  writeBitmap("pic.bmp");
  const std::string previous = std::filesystem::current_path();
  std::filesystem::current_path(images_.path());

  platform::PosixWallpaper().apply("pic.bmp");

  // Restored as soon as apply returns, so later tests run from the original folder.
  std::filesystem::current_path(previous);
  EXPECT_EQ(tools_.calls(),
            inImageFolder(std::vector<Call>{{"pcmanfm-qt", "--set-wallpaper", "{dir}/pic.bmp"}}));
}

// Only a regular file, or a link to one, that holds a whole picture leads to the one pcmanfm call;
// every other path leads to none.
TEST_F(DesktopTools, OnlyRegularFilesOfWholePicturesAreHandedOn) {
  useSession({"LXDE", "", ":0", ""});
  const std::string fifo = images_.file("fifo.bmp");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string folder = images_.file("folder.bmp");
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  const std::string text = images_.file("text.bmp");
  std::ofstream(text) << "not a bitmap";
  const std::string link = images_.file("link.bmp");
  // The link points at a real bitmap, so it is the one named case expected to be handed on.
  ASSERT_EQ(symlink(writeBitmap("target.bmp").c_str(), link.c_str()), 0);

  struct FileCase {
    std::string name;
    std::string path;
    bool handedOn;
  };
  const FileCase rows[] = {
      {"FIFO", fifo, false},
      {"folder", folder, false},
      {"missing file", images_.file("missing.bmp"), false},
      {"device", "/dev/null", false},
      {"file of no kind that pictures have", text, false},
      {"link to a bitmap", link, true},
  };
  // Copied into a vector so the generated cases below can be appended.
  std::vector<FileCase> cases(std::begin(rows), std::end(rows));
  // A bitmap saved by Qt is the whole one from which each damaged copy is made.
  std::ifstream whole(writeBitmap("whole.bmp"), std::ios::binary);
  for (const auto& damaged :
       wallpaper_test::DamagedBitmaps(std::string(std::istreambuf_iterator<char>(whole), {}))) {
    // Written under its case name plus .bmp, so each case keeps a file of its own.
    cases.push_back({damaged.name, images_.write(damaged.name + ".bmp", damaged.bytes), false});
  }
  // Pictures of every format, named as bitmaps: whole, cut short, and hostile.
  const std::vector<wallpaper_test::PictureFile> pictures =
      wallpaper_test::WholePictures(wallpaper_test::PatternImage(64, 48));
  // Whole pictures of every format must be handed on even under a .bmp name.
  for (const wallpaper_test::PictureFile& picture : pictures) {
    cases.push_back({picture.name, images_.write(picture.name + ".bmp", picture.bytes), true});
  }
  // Cut copies and hostile pictures must both be refused.
  std::vector<wallpaper_test::PictureFile> refused = wallpaper_test::CutPictures(pictures);
  for (wallpaper_test::PictureFile& hostile : wallpaper_test::HostilePictures()) {
    refused.push_back(std::move(hostile));
  }
  for (const wallpaper_test::PictureFile& picture : refused) {
    cases.push_back({picture.name, images_.write(picture.name + ".bmp", picture.bytes), false});
  }
  for (const FileCase& row : cases) {
    SCOPED_TRACE(row.name);
    // Fresh tools with only pcmanfm, the LXDE tool, so each case's count of calls is its own.
    wallpaper_test::StandInTools tools;
    tools.add("pcmanfm");
    testing_backend::ScopedEnvironment environment;
    environment.set("PATH", tools.folder());

    platform::PosixWallpaper().apply(row.path);

    EXPECT_EQ(tools.calls().size(), row.handedOn ? 1u : 0u);
  }
}

// PATH names an empty folder, so no tool can be found, and apply must still return without
// throwing.
TEST_F(DesktopTools, MissingToolChangesNothingAndReportsNothing) {
  useSession({"GNOME", "", ":0", ""});
  testing_backend::TempFolder emptyFolder;
  environment_.set("PATH", emptyFolder.path());

  EXPECT_NO_THROW(platform::PosixWallpaper().apply(writeBitmap("pic.bmp")));
}

// The hanging tool starts a helper process; with a one-second limit, apply must end both and wait
// for the tool.
TEST_F(DesktopTools, HangingToolIsKilledWithItsHelpersAndReapedAtTheTimeLimit) {
  useSession({"LXQt", "", ":0", ""});
  tools_.addHanging("pcmanfm-qt");
  const auto start = std::chrono::steady_clock::now();

  platform::PosixWallpaper(std::chrono::seconds(1)).apply(writeBitmap("pic.bmp"));

  // A loose bound far above the limit, so a slow machine does not fail the test while a wait with
  // no end still does.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  // Both ids are recorded by the tools. They must be positive for the checks below to mean
  // anything, since kill and waitpid treat 0 and negative ids as process groups.
  const int tool = tools_.processIdOf("pcmanfm-qt");
  const int helper = tools_.helperProcessIdOf("pcmanfm-qt");
  ASSERT_GT(tool, 0);
  ASSERT_GT(helper, 0);
  // The helper is no child of ours to wait for; a killed process may take a moment to end.
  const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Polls every 10 ms for at most 10 seconds before judging.
  while (testing_backend::StillRuns(helper) && std::chrono::steady_clock::now() < patience) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_FALSE(testing_backend::StillRuns(helper));
  // Reaped: not even a zombie of the tool is left, nor any other child of ours.
  EXPECT_EQ(kill(tool, 0), -1);
  EXPECT_EQ(errno, ESRCH);
  // waitpid(-1, WNOHANG) failing with ECHILD means no child is left, running or ended; errno is
  // checked straight after each call, before another call can change it.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

}  // namespace
