/*
 * Tests the cover crop: one side of the image is kept whole, the other is trimmed to the target's
 * aspect equally from both ends, and an image already the target's size comes back as it is.
 */
#include "platform/posix/wallpaper/cover_scaling.h"

#include <gtest/gtest.h>

namespace platform::wallpaper {
namespace {

TEST(CoverScaling, ShowsTheWholeOfOneSideAndTheCentreOfTheOther) {
  struct CoverCase {
    const char* name;
    QSize image;
    QSize target;
    QRect expected;
  };
  // The taller row traced: all 100 columns are kept, so 100*480/640 = 75 rows are shown, starting
  // at (300-75)/2 = 112.5, which is rounded down to 112.
  const CoverCase rows[] = {
      {"same size", {640, 480}, {640, 480}, {0, 0, 640, 480}},
      {"same aspect, smaller", {320, 240}, {640, 480}, {0, 0, 320, 240}},
      {"wider: middle columns", {320, 120}, {640, 480}, {80, 0, 160, 120}},
      {"taller: middle rows", {100, 300}, {640, 480}, {0, 112, 100, 75}},
      {"odd overflow rounds to the left", {5, 1}, {2, 1}, {1, 0, 2, 1}},
      {"very thin image keeps a pixel", {1, 1000}, {1000, 1}, {0, 499, 1, 1}},
      {"4K onto 1080p", {3840, 2160}, {1920, 1080}, {0, 0, 3840, 2160}},
      {"4:3 onto 16:9", {1024, 768}, {1920, 1080}, {0, 96, 1024, 576}},
  };
  for (const CoverCase& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(CoverSourceRect(row.image, row.target), row.expected);
  }
}

TEST(CoverScaling, SameSizeIsPixelExact) {
  QImage image(7, 5, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      image.setPixel(x, y, qRgb(x * 30, y * 50, (x * y) % 256));
    }
  }
  EXPECT_EQ(CoverImage(image, image.size()), image);
}

}  // namespace
}  // namespace platform::wallpaper
