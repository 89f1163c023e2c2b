// The root-window method on a private Xvfb server: what the screen shows, and what the
// properties and pixmaps that other programs rely on look like afterwards.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <QImage>
#include <QPainter>

#include "platform/posix/wallpaper/cover_scaling.h"
#include "platform/posix/wallpaper/wallpaper_posix.h"
#include "tests/backend/posix/scoped_environment.h"
#include "tests/backend/temp_folder.h"
#include "tests/wallpaper/damaged_bitmaps.h"
#include "tests/wallpaper/peak_memory.h"
#include "tests/wallpaper/picture_files.h"
#include "tests/wallpaper/test_pictures.h"
#include "tests/wallpaper/xvfb_server.h"

// Xlib after Qt: its macros break Qt's headers.
#include <X11/Xatom.h>
#include <X11/extensions/Xrandr.h>

#include "tests/wallpaper/x11_readback.h"

namespace {

using wallpaper_test::Bitmap24;
using wallpaper_test::DrawableSizeOf;
using wallpaper_test::FirstDifference;
using wallpaper_test::PatternImage;
using wallpaper_test::ReadDrawable;

struct Region {
  QRect area;
  QRgb colour;
};

// A picture in red with the given regions painted over it.
QImage RegionImage(int width, int height, const std::vector<Region>& regions) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(qRgb(255, 0, 0));
  QPainter painter(&image);
  for (const Region& region : regions) {
    painter.fillRect(region.area, QColor(region.colour));
  }
  return image;
}

bool CloseColours(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 &&
         std::abs(qBlue(a) - qBlue(b)) <= 2;
}

struct Sample {
  QPoint point;
  QRgb colour;
};

constexpr QRgb kGreen = 0xff00ff00;
constexpr QRgb kBlue = 0xff0000ff;
constexpr QRgb kWhite = 0xffffffff;
constexpr QRgb kRed = 0xffff0000;

bool drawableFailed = false;

int NoteDrawableError(Display*, XErrorEvent*) {
  drawableFailed = true;
  return 0;
}

int IgnoreLostConnection(Display*) {
  return 0;
}
void KeepRunning(Display*, void*) {}

class RootWallpaperOn : public testing::Test {
 protected:
  RootWallpaperOn(int width, int height, int depth) : server_(width, height, depth) {
    environment_.set("DISPLAY", server_.displayName());
    environment_.set("XDG_CURRENT_DESKTOP", "");
    environment_.set("WAYLAND_DISPLAY", "");
    environment_.set("SWAYSOCK", "");
    display_ = XOpenDisplay(server_.displayName().c_str());
  }
  ~RootWallpaperOn() override { XCloseDisplay(display_); }

  void SetUp() override { ASSERT_NE(display_, nullptr); }

  Window root() const { return DefaultRootWindow(display_); }

  std::string save(const QImage& image, const std::string& name) {
    const std::string path = files_.file(name);
    EXPECT_TRUE(image.save(QString::fromStdString(path), "BMP"));
    return path;
  }

  void apply(const std::string& path) { platform::PosixWallpaper().apply(path); }

  QImage screen() { return ReadDrawable(display_, root()); }

  Pixmap pixmapProperty(const char* name) {
    const Atom property = XInternAtom(display_, name, False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    Pixmap pixmap = 0;
    if (XGetWindowProperty(display_, root(), property, 0, 1, False, AnyPropertyType, &type, &format,
                           &count, &remaining, &data) == Success &&
        type == XA_PIXMAP && format == 32 && count == 1) {
      pixmap = static_cast<Pixmap>(*reinterpret_cast<long*>(data));
    }
    if (data) {
      XFree(data);
    }
    return pixmap;
  }

  // As a desktop program does: a pixmap of program's own, named in _XROOTPMAP_ID alone.
  Pixmap nameOwnPixmap(Display* program) {
    const Pixmap owned = XCreatePixmap(program, root(), 8, 8, 24);
    const long value = static_cast<long>(owned);
    XChangeProperty(program, root(), XInternAtom(program, "_XROOTPMAP_ID", False), XA_PIXMAP, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&value), 1);
    XSync(program, False);
    return owned;
  }

  bool pixmapExists(Pixmap pixmap) {
    XSync(display_, False);
    drawableFailed = false;
    const XErrorHandler previous = XSetErrorHandler(NoteDrawableError);
    const bool found = DrawableSizeOf(display_, pixmap).has_value();
    XSync(display_, False);
    XSetErrorHandler(previous);
    return found && !drawableFailed;
  }

  void expectSamples(const std::vector<Sample>& samples) {
    const QImage shown = screen();
    for (const Sample& sample : samples) {
      const QRgb actual = shown.pixel(sample.point);
      EXPECT_TRUE(CloseColours(actual, sample.colour))
          << "at (" << sample.point.x() << ", " << sample.point.y() << "): #" << std::hex
          << (actual & 0xffffff) << ", expected #" << (sample.colour & 0xffffff);
    }
  }

  wallpaper_test::XvfbServer server_;
  testing_backend::ScopedEnvironment environment_;
  testing_backend::TempFolder files_;
  Display* display_ = nullptr;
};

class RootWallpaper : public RootWallpaperOn {
 protected:
  RootWallpaper() : RootWallpaperOn(640, 480, 24) {}
};

TEST_F(RootWallpaper, ShowsABitmapOfTheScreensSizePixelForPixel) {
  const QImage image = PatternImage(640, 480);

  apply(save(image, "pattern.bmp"));

  EXPECT_EQ(FirstDifference(screen(), image), "");
  const Pixmap pixmap = pixmapProperty("_XROOTPMAP_ID");
  EXPECT_NE(pixmap, 0u);
  EXPECT_EQ(pixmapProperty("ESETROOT_PMAP_ID"), pixmap);
}

struct ScreenSizedBitmap {
  const char* name;
  int width;
  int height;
  bool topDown;
  std::uint32_t infoSize;
};

void PrintTo(const ScreenSizedBitmap& bitmap, std::ostream* out) {
  *out << bitmap.name;
}

// A bitmap of the screen's size goes to the server row by row as read from the file, in bands:
// widths whose rows are padded, both row orders, a last band cut short, larger info headers.
class ScreenSizedBitmaps : public RootWallpaperOn,
                           public testing::WithParamInterface<ScreenSizedBitmap> {
 protected:
  ScreenSizedBitmaps() : RootWallpaperOn(GetParam().width, GetParam().height, 24) {}
};

TEST_P(ScreenSizedBitmaps, ReachTheScreenPixelForPixel) {
  const ScreenSizedBitmap& bitmap = GetParam();
  const QImage image = PatternImage(bitmap.width, bitmap.height);

  apply(files_.write("screen.bmp", Bitmap24(image, bitmap.topDown, bitmap.infoSize)));

  EXPECT_EQ(FirstDifference(screen(), image), "");
}

INSTANTIATE_TEST_SUITE_P(Layouts, ScreenSizedBitmaps,
                         testing::Values(ScreenSizedBitmap{"BottomUp", 640, 480, false, 40},
                                         ScreenSizedBitmap{"TopDown", 640, 480, true, 40},
                                         ScreenSizedBitmap{"PaddedRowsBottomUp", 643, 479, false,
                                                           40},
                                         ScreenSizedBitmap{"PaddedRowsTopDown", 641, 37, true, 40},
                                         ScreenSizedBitmap{"OneColumn", 1, 300, false, 40},
                                         ScreenSizedBitmap{"InfoHeaderV5", 322, 240, false, 124}),
                         [](const testing::TestParamInfo<ScreenSizedBitmap>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(RootWallpaper, PixmapOutlivesTheProgramThatSetIt) {
  const QImage image = PatternImage(640, 480);
  const std::string path = save(image, "pattern.bmp");
  XSync(display_, False);

  const pid_t setter = fork();
  ASSERT_NE(setter, -1);
  if (setter == 0) {
    platform::PosixWallpaper().apply(path);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(setter, &status, 0), setter);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  const Pixmap pixmap = pixmapProperty("_XROOTPMAP_ID");
  ASSERT_TRUE(pixmapExists(pixmap));
  EXPECT_EQ(FirstDifference(ReadDrawable(display_, pixmap), image), "");
  EXPECT_EQ(FirstDifference(screen(), image), "");
}

TEST_F(RootWallpaper, NextApplyFreesThePreviousPixmap) {
  apply(save(PatternImage(640, 480), "first.bmp"));
  const Pixmap first = pixmapProperty("_XROOTPMAP_ID");
  const QImage second = PatternImage(640, 480).mirrored(true, true);

  apply(save(second, "second.bmp"));

  const Pixmap current = pixmapProperty("_XROOTPMAP_ID");
  EXPECT_NE(current, first);
  EXPECT_EQ(pixmapProperty("ESETROOT_PMAP_ID"), current);
  EXPECT_FALSE(pixmapExists(first));
  EXPECT_TRUE(pixmapExists(current));
  EXPECT_EQ(FirstDifference(screen(), second), "");
}

TEST_F(RootWallpaper, PixmapOfARunningProgramIsNotTakenFromIt) {
  // A desktop program that names its own pixmap in _XROOTPMAP_ID alone is still running: its
  // connection, and the pixmap, must survive our change.
  Display* program = XOpenDisplay(server_.displayName().c_str());
  ASSERT_NE(program, nullptr);
  const Pixmap owned = nameOwnPixmap(program);

  apply(save(PatternImage(640, 480), "pattern.bmp"));

  EXPECT_TRUE(pixmapExists(owned));
  EXPECT_NE(pixmapProperty("_XROOTPMAP_ID"), owned);
  // Had the program been killed, closing its dead connection must fail the test, not end it.
  const XIOErrorHandler previous = XSetIOErrorHandler(IgnoreLostConnection);
  XSetIOErrorExitHandler(program, KeepRunning, nullptr);
  XCloseDisplay(program);
  XSetIOErrorHandler(previous);
}

TEST_F(RootWallpaper, OtherSizesAreScaledToCoverTheScreen) {
  struct CoverCase {
    const char* name;
    QImage image;
    std::vector<Sample> samples;
  };
  const CoverCase rows[] = {
      {"smaller, same aspect: scaled up whole",
       RegionImage(
           320, 240,
           {{{0, 0, 160, 120}, kGreen}, {{160, 0, 160, 120}, kBlue}, {{0, 120, 160, 120}, kWhite}}),
       {{{2, 2}, kGreen},
        {{300, 220}, kGreen},
        {{340, 220}, kBlue},
        {{637, 2}, kBlue},
        {{2, 477}, kWhite},
        {{300, 260}, kWhite},
        {{637, 477}, kRed}}},
      {"wider: the middle, full height",
       RegionImage(320, 120, {{{80, 0, 160, 60}, kGreen}, {{80, 60, 160, 60}, kBlue}}),
       {{{2, 2}, kGreen}, {{637, 2}, kGreen}, {{2, 477}, kBlue}, {{637, 477}, kBlue}}},
      {"taller: the middle, full width",
       RegionImage(100, 300, {{{0, 112, 50, 75}, kGreen}, {{50, 112, 50, 75}, kBlue}}),
       {{{2, 2}, kGreen}, {{2, 477}, kGreen}, {{637, 2}, kBlue}, {{637, 477}, kBlue}}},
      {"larger: scaled down whole",
       RegionImage(1280, 960, {{{0, 0, 640, 960}, kGreen}, {{640, 0, 640, 960}, kBlue}}),
       {{{2, 2}, kGreen}, {{317, 240}, kGreen}, {{323, 240}, kBlue}, {{637, 477}, kBlue}}},
  };
  for (const CoverCase& row : rows) {
    SCOPED_TRACE(row.name);
    apply(save(row.image, "cover.bmp"));
    expectSamples(row.samples);
  }
}

// A picture far larger than the screen, as one a camera or an 8K render gives: it reaches the
// screen as the smooth scaling of its middle part would, every pixel, and a format that can
// decode smaller gives the same picture within its own loss.
TEST_F(RootWallpaper, An8KBitmapReachesTheScreenAsItsScaledMiddle) {
  QImage image(7680, 4320, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      line[x] = qRgb(x & 0xff, y & 0xff, (x * 7 + y * 13) & 0xff);
    }
  }
  const QSize screenSize(640, 480);
  const QImage expected = image.copy(platform::wallpaper::CoverSourceRect(image.size(), screenSize))
                              .scaled(screenSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

  apply(save(image, "8k.bmp"));

  EXPECT_EQ(FirstDifference(screen(), expected), "");
}

// Of a bitmap of another size only the part that shows is read from the file: it reaches the
// screen as that part of the whole picture, smoothly scaled, would, every pixel.
TEST_F(RootWallpaper, BitmapsOfOtherSizesShowTheirScaledMiddlePixelForPixel) {
  struct PartCase {
    const char* name;
    QSize size;
    bool topDown;
  };
  const PartCase rows[] = {
      {"wider, bottom up", {1283, 480}, false},    {"wider, top down", {1283, 480}, true},
      {"taller, bottom up", {641, 963}, false},    {"taller, top down", {641, 963}, true},
      {"smaller, same aspect", {320, 240}, false}, {"screen's width, taller", {640, 500}, true},
  };
  const QSize screenSize(640, 480);
  for (const PartCase& row : rows) {
    SCOPED_TRACE(row.name);
    const QImage image = PatternImage(row.size.width(), row.size.height());
    const QImage expected =
        image.copy(platform::wallpaper::CoverSourceRect(image.size(), screenSize))
            .scaled(screenSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    apply(files_.write("part.bmp", Bitmap24(image, row.topDown, 40)));

    EXPECT_EQ(FirstDifference(screen(), expected), "");
  }
}

TEST_F(RootWallpaper, AJpegLargerThanTheScreenIsDecodedToFillIt) {
  const QImage image =
      RegionImage(5120, 2560, {{{1280, 0, 1280, 2560}, kGreen}, {{2560, 0, 1280, 2560}, kBlue}});
  const std::string path = files_.file("photo.bmp");
  ASSERT_TRUE(image.save(QString::fromStdString(path), "JPEG", 95));

  apply(path);

  // The middle 3413 columns show, 0.1875 to a pixel: red to 80, green to 320, blue to 560.
  expectSamples({{{40, 240}, kRed},
                 {{100, 2}, kGreen},
                 {{310, 477}, kGreen},
                 {{330, 2}, kBlue},
                 {{550, 477}, kBlue},
                 {{600, 240}, kRed}});
}

TEST_F(RootWallpaper, EachMonitorIsCoveredOnItsOwn) {
  // Two side-by-side monitors of 320x480 in place of the one that spans the screen: the
  // screen's output goes to the left one, so no monitor is made for it on its own.
  XRRScreenResources* resources = XRRGetScreenResources(display_, root());
  ASSERT_NE(resources, nullptr);
  ASSERT_GE(resources->noutput, 1);
  RROutput output = resources->outputs[0];
  XRRMonitorInfo left{};
  left.name = XInternAtom(display_, "LEFT", False);
  left.x = 0;
  left.width = 320;
  left.height = 480;
  left.noutput = 1;
  left.outputs = &output;
  XRRMonitorInfo right = left;
  right.name = XInternAtom(display_, "RIGHT", False);
  right.x = 320;
  right.noutput = 0;
  right.outputs = nullptr;
  XRRSetMonitor(display_, root(), &left);
  XRRSetMonitor(display_, root(), &right);
  XRRFreeScreenResources(resources);
  XSync(display_, False);
  int count = 0;
  XRRMonitorInfo* monitors = XRRGetMonitors(display_, root(), True, &count);
  XRRFreeMonitors(monitors);
  ASSERT_EQ(count, 2);

  // A 640x480 picture covers each 2:3 monitor with its middle half: green then blue. Spread
  // over the whole screen, its red sides would show.
  apply(save(RegionImage(640, 480, {{{160, 0, 160, 480}, kGreen}, {{320, 0, 160, 480}, kBlue}}),
             "monitors.bmp"));

  expectSamples({{{2, 240}, kGreen},
                 {{155, 240}, kGreen},
                 {{165, 240}, kBlue},
                 {{317, 240}, kBlue},
                 {{322, 240}, kGreen},
                 {{475, 240}, kGreen},
                 {{485, 240}, kBlue},
                 {{637, 240}, kBlue}});
}

TEST_F(RootWallpaper, UnusableFilesLeaveTheRootAsItWas) {
  apply(save(PatternImage(640, 480), "good.bmp"));
  const Pixmap before = pixmapProperty("_XROOTPMAP_ID");
  const QImage shownBefore = screen();

  const std::string fifo = files_.file("fifo.bmp");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string folder = files_.file("folder.bmp");
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  const std::string text = files_.file("text.bmp");
  std::ofstream(text) << "BM but not a bitmap";
  const std::string empty = files_.file("empty.bmp");
  std::ofstream{empty};

  struct FileCase {
    std::string name;
    std::string path;
  };
  const FileCase rows[] = {
      {"FIFO", fifo},        {"folder", folder}, {"missing", files_.file("missing.bmp")},
      {"undecodable", text}, {"empty", empty},   {"device", "/dev/zero"},
  };
  std::vector<FileCase> cases(std::begin(rows), std::end(rows));
  // Damaged at a size that is scaled, and at the screen's, whose rows go straight to the server.
  for (const QSize size : {QSize(64, 48), QSize(640, 480)}) {
    const std::string prefix = std::to_string(size.width()) + "x" + std::to_string(size.height());
    std::ifstream whole(save(PatternImage(size.width(), size.height()), prefix + " whole.bmp"),
                        std::ios::binary);
    for (const auto& damaged :
         wallpaper_test::DamagedBitmaps(std::string(std::istreambuf_iterator<char>(whole), {}))) {
      const std::string name = prefix + ", " + damaged.name;
      cases.push_back({name, files_.write(name + ".bmp", damaged.bytes)});
    }
  }
  // Pictures of every format cut short, and hostile ones, all named as bitmaps.
  std::vector<wallpaper_test::PictureFile> pictures =
      wallpaper_test::CutPictures(wallpaper_test::WholePictures(PatternImage(64, 48)));
  for (wallpaper_test::PictureFile& hostile : wallpaper_test::HostilePictures()) {
    pictures.push_back(std::move(hostile));
  }
  for (const wallpaper_test::PictureFile& picture : pictures) {
    cases.push_back({picture.name, files_.write(picture.name + ".bmp", picture.bytes)});
  }
  for (const FileCase& row : cases) {
    SCOPED_TRACE(row.name);
    apply(row.path);
    EXPECT_EQ(pixmapProperty("_XROOTPMAP_ID"), before);
    EXPECT_EQ(pixmapProperty("ESETROOT_PMAP_ID"), before);
    EXPECT_TRUE(pixmapExists(before));
    EXPECT_EQ(FirstDifference(screen(), shownBefore), "");
  }
}

TEST_F(RootWallpaper, TheBombLeavesTheRootAndTheMemoryAlone) {
  const std::string good = save(PatternImage(640, 480).mirrored(true, false), "good.bmp");
  const std::string bomb =
      files_.write("x.bmp", wallpaper_test::ProgressiveJpegClaiming(30000, 30000));
  apply(save(PatternImage(640, 480), "before.bmp"));
  const Pixmap before = pixmapProperty("_XROOTPMAP_ID");

  // As in the program: one wallpaper object, which has shown a picture before.
  std::optional<platform::PosixWallpaper> wallpaper;
  const std::optional<std::uint64_t> growth = wallpaper_test::PeakGrowthInChild(
      [&] {
        wallpaper.emplace();
        wallpaper->apply(good);
        wallpaper->apply(files_.file("before.bmp"));
      },
      [&] { wallpaper->apply(bomb); });

  ASSERT_TRUE(growth.has_value());
  EXPECT_LT(*growth, 64u << 20);
  EXPECT_EQ(pixmapProperty("_XROOTPMAP_ID"), before);
}

// A rotation alone in its folder applies the same file at every tick: while the file is
// unchanged and the root still shows it, nothing is decoded or sent again.
TEST_F(RootWallpaper, TheSamePictureIsNotSentTwice) {
  const QImage image = PatternImage(320, 240);
  const std::string path = save(image, "same.bmp");
  platform::PosixWallpaper wallpaper;
  wallpaper.apply(path);
  const Pixmap shown = pixmapProperty("_XROOTPMAP_ID");

  wallpaper.apply(path);
  EXPECT_EQ(pixmapProperty("_XROOTPMAP_ID"), shown);
  EXPECT_TRUE(pixmapExists(shown));

  // Another setter shows its own picture: the next change shows ours again.
  Display* other = XOpenDisplay(server_.displayName().c_str());
  ASSERT_NE(other, nullptr);
  const Pixmap theirs = nameOwnPixmap(other);
  wallpaper.apply(path);
  const Pixmap again = pixmapProperty("_XROOTPMAP_ID");
  EXPECT_NE(again, theirs);
  EXPECT_NE(again, 0u);
  XCloseDisplay(other);

  // The file is replaced: it is shown as it is now.
  const QImage changed = image.mirrored(true, true);
  ASSERT_EQ(std::rename(save(changed, "changed.bmp").c_str(), path.c_str()), 0);
  wallpaper.apply(path);
  EXPECT_NE(pixmapProperty("_XROOTPMAP_ID"), again);
  EXPECT_EQ(
      FirstDifference(ReadDrawable(display_, pixmapProperty("_XROOTPMAP_ID")),
                      changed.scaled(640, 480, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                          .convertToFormat(QImage::Format_RGB32)),
      "");
}

struct ScreenDepth {
  const char* name;
  int depth;
  QImage::Format format;
};

void PrintTo(const ScreenDepth& screen, std::ostream* out) {
  *out << screen.name;
}

class RootWallpaperAtDepth : public RootWallpaperOn,
                             public testing::WithParamInterface<ScreenDepth> {
 protected:
  RootWallpaperAtDepth() : RootWallpaperOn(320, 240, GetParam().depth) {}
};

TEST_P(RootWallpaperAtDepth, ShowsTheBitmapInTheScreensColours) {
  const QImage image = PatternImage(320, 240);

  apply(save(image, "pattern.bmp"));

  EXPECT_EQ(FirstDifference(screen(), image.convertToFormat(GetParam().format)), "");
}

INSTANTIATE_TEST_SUITE_P(Depths, RootWallpaperAtDepth,
                         testing::Values(ScreenDepth{"Depth15", 15, QImage::Format_RGB555},
                                         ScreenDepth{"Depth16", 16, QImage::Format_RGB16},
                                         ScreenDepth{"Depth30", 30, QImage::Format_RGB30}),
                         [](const testing::TestParamInfo<ScreenDepth>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
