// One wallpaper object over a run on the X root window: picture after picture reaches the
// screen whole, through memory shared with the server where it can have it and through the
// connection where it cannot; that memory is made once, kept while the object lives, made
// again for a server that replaced the first, and gone with the object.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <QImage>

#include "platform/posix/wallpaper/cover_scaling.h"
#include "platform/posix/wallpaper/wallpaper_posix.h"
#include "tests/backend/posix/scoped_environment.h"
#include "tests/backend/temp_folder.h"
#include "tests/wallpaper/test_pictures.h"
#include "tests/wallpaper/xvfb_server.h"

// Xlib after Qt: its macros break Qt's headers.
#include "tests/wallpaper/x11_readback.h"

namespace {

using wallpaper_test::Bitmap24;
using wallpaper_test::FirstDifference;
using wallpaper_test::PatternImage;
using wallpaper_test::XvfbServer;

constexpr int kWidth = 640;
constexpr int kHeight = 480;

struct SharedSegment {
  long id;
  long attachments;
};

// The System V shared memory segments this process made, as the kernel lists them.
std::vector<SharedSegment> SegmentsOfThisProcess() {
  std::ifstream listing("/proc/sysvipc/shm");
  std::string line;
  std::getline(listing, line);  // the column names
  std::vector<SharedSegment> segments;
  while (std::getline(listing, line)) {
    std::istringstream fields(line);
    long key = 0;
    long id = 0;
    long permissions = 0;
    long size = 0;
    long creator = 0;
    long lastUser = 0;
    long attachments = 0;
    if (fields >> key >> id >> permissions >> size >> creator >> lastUser >> attachments &&
        creator == getpid()) {
      segments.push_back({id, attachments});
    }
  }
  return segments;
}

QImage Screen(const XvfbServer& server) {
  Display* display = XOpenDisplay(server.displayName().c_str());
  if (display == nullptr) {
    return QImage();
  }
  QImage shown = wallpaper_test::ReadDrawable(display, DefaultRootWindow(display));
  XCloseDisplay(display);
  return shown;
}

struct Picture {
  const char* name;
  QImage image;
  bool topDown;
};

// Screen-sized bitmaps, which go from the file to the server, and one of another size, which
// is scaled first.
std::vector<Picture> PicturesInTurn() {
  const QImage pattern = PatternImage(kWidth, kHeight);
  return {{"screen-sized", pattern, false},
          {"screen-sized, mirrored, top down", pattern.mirrored(true, true), true},
          {"smaller, scaled", PatternImage(kWidth / 2 + 3, kHeight / 2), false},
          {"screen-sized again", pattern, false}};
}

QImage AsShown(const QImage& image) {
  const QSize screen(kWidth, kHeight);
  return image.size() == screen
             ? image
             : image.copy(platform::wallpaper::CoverSourceRect(image.size(), screen))
                   .scaled(screen, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

class WallpaperOverARun : public testing::Test {
 protected:
  WallpaperOverARun() {
    environment_.set("XDG_CURRENT_DESKTOP", "");
    environment_.set("WAYLAND_DISPLAY", "");
    environment_.set("SWAYSOCK", "");
  }

  void showOn(const XvfbServer& server) { environment_.set("DISPLAY", server.displayName()); }

  // Applies each picture in turn with one wallpaper object, checking the screen after each.
  void applyInTurn(platform::PosixWallpaper& wallpaper, const XvfbServer& server) {
    for (const Picture& picture : PicturesInTurn()) {
      SCOPED_TRACE(picture.name);
      wallpaper.apply(files_.write("picture.bmp", Bitmap24(picture.image, picture.topDown)));
      EXPECT_EQ(FirstDifference(Screen(server), AsShown(picture.image)), "");
    }
  }

  testing_backend::ScopedEnvironment environment_;
  testing_backend::TempFolder files_;
};

TEST_F(WallpaperOverARun, PicturesGoThroughOneSegmentSharedWithTheServerUntilTheEnd) {
  const XvfbServer server(kWidth, kHeight, 24);
  showOn(server);
  std::optional<platform::PosixWallpaper> wallpaper(std::in_place);

  applyInTurn(*wallpaper, server);

  // Attached here and in the server.
  const std::vector<SharedSegment> segments = SegmentsOfThisProcess();
  ASSERT_EQ(segments.size(), 1u);
  EXPECT_EQ(segments[0].attachments, 2);
  applyInTurn(*wallpaper, server);
  ASSERT_EQ(SegmentsOfThisProcess().size(), 1u);
  EXPECT_EQ(SegmentsOfThisProcess()[0].id, segments[0].id);

  wallpaper.reset();
  EXPECT_TRUE(SegmentsOfThisProcess().empty());
}

TEST_F(WallpaperOverARun, AServerWithoutSharedMemoryGetsThePixelsThroughTheConnection) {
  const XvfbServer server(kWidth, kHeight, 24, {"-extension", "MIT-SHM"});
  showOn(server);
  platform::PosixWallpaper wallpaper;

  applyInTurn(wallpaper, server);

  EXPECT_TRUE(SegmentsOfThisProcess().empty());
}

TEST_F(WallpaperOverARun, AServerThatReplacedTheFirstIsSharedWithAfresh) {
  std::optional<XvfbServer> first(std::in_place, kWidth, kHeight, 24);
  const std::string displayName = first->displayName();
  showOn(*first);
  platform::PosixWallpaper wallpaper;
  applyInTurn(wallpaper, *first);
  ASSERT_EQ(SegmentsOfThisProcess().size(), 1u);
  const long firstSegment = SegmentsOfThisProcess()[0].id;

  first.reset();
  const XvfbServer second(kWidth, kHeight, 24, {displayName});
  ASSERT_EQ(second.displayName(), displayName);
  applyInTurn(wallpaper, second);

  const std::vector<SharedSegment> segments = SegmentsOfThisProcess();
  ASSERT_EQ(segments.size(), 1u);
  EXPECT_NE(segments[0].id, firstSegment);
  EXPECT_EQ(segments[0].attachments, 2);
}

}  // namespace
