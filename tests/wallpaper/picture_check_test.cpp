// The picture reader and the whole-picture check on real files of every format: what decodes,
// what is cut short, what claims more than the budget, and what the budget lets through at its
// very edge. Every file is named x.bmp: the reader goes by what the file holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "platform/posix/wallpaper/cover_scaling.h"
#include "platform/posix/wallpaper/image_file.h"
#include "platform/posix/wallpaper/picture_budget.h"
#include "tests/backend/temp_folder.h"
#include "tests/wallpaper/peak_memory.h"
#include "tests/wallpaper/picture_files.h"
#include "tests/wallpaper/test_pictures.h"

namespace {

using platform::wallpaper::IsWholePictureFile;
using platform::wallpaper::kPictureBudget;
using platform::wallpaper::PictureBudget;
using platform::wallpaper::ReadImageFile;
using wallpaper_test::PictureFile;

constexpr int kWidth = 64;
constexpr int kHeight = 48;

// As the root window asks: no larger than a 1920x1080 screen needs.
QImage ReadForScreen(const std::string& path, const PictureBudget& budget = kPictureBudget) {
  return ReadImageFile(
      path,
      [](QSize full) { return platform::wallpaper::DecodeSizeToFill(full, {QSize(1920, 1080)}); },
      budget);
}

class PictureCheck : public testing::Test {
 protected:
  std::string write(const PictureFile& picture) { return files_.write("x.bmp", picture.bytes); }

  const std::vector<PictureFile> whole_ =
      wallpaper_test::WholePictures(wallpaper_test::PatternImage(kWidth, kHeight));
  testing_backend::TempFolder files_;
};

TEST_F(PictureCheck, WholePicturesOfEveryFormatDecode) {
  for (const PictureFile& picture : whole_) {
    SCOPED_TRACE(picture.name);
    const std::string path = write(picture);

    EXPECT_TRUE(IsWholePictureFile(path));
    EXPECT_EQ(ReadForScreen(path).size(), QSize(kWidth, kHeight));
  }
}

TEST_F(PictureCheck, PicturesCutShortChangeNothing) {
  for (const PictureFile& picture : wallpaper_test::CutPictures(whole_)) {
    SCOPED_TRACE(picture.name);
    const std::string path = write(picture);

    EXPECT_FALSE(IsWholePictureFile(path));
    EXPECT_TRUE(ReadForScreen(path).isNull());
  }
}

TEST_F(PictureCheck, HostilePicturesAreRefusedBeforeAnyDecode) {
  for (const PictureFile& picture : wallpaper_test::HostilePictures()) {
    SCOPED_TRACE(picture.name);
    const std::string path = write(picture);
    const auto start = std::chrono::steady_clock::now();

    EXPECT_FALSE(IsWholePictureFile(path));
    EXPECT_TRUE(ReadForScreen(path).isNull());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  }
}

TEST_F(PictureCheck, TheBombTakesNoMemoryForItsClaim) {
  const std::string path =
      files_.write("x.bmp", wallpaper_test::ProgressiveJpegClaiming(30000, 30000));
  // The reader's plug-ins are loaded before the measure, as in a program that has shown a
  // picture already.
  const std::string before = files_.write("before.bmp", whole_.front().bytes);

  const std::optional<std::uint64_t> growth = wallpaper_test::PeakGrowthInChild(
      [&] { ReadForScreen(before); }, [&] { ReadForScreen(path); });

  ASSERT_TRUE(growth.has_value());
  EXPECT_LT(*growth, 64u << 20);
}

// The budget is met by the picture's full size in each format, whatever size it is decoded at.
TEST_F(PictureCheck, TheBudgetHoldsAtItsEdge) {
  constexpr std::uint64_t kPixels = kWidth * kHeight;
  struct BudgetCase {
    const char* name;
    PictureBudget budget;
    // The formats refused; every other decodes.
    std::vector<std::string> refused;
  };
  std::vector<std::string> all;
  for (const PictureFile& picture : whole_) {
    all.push_back(picture.name);
  }
  const BudgetCase rows[] = {
      {"exactly its pixels and four bytes each",
       {kPixels, kPixels * 4, kPictureBudget.time},
       {"PNG of 16 bits a channel", "progressive JPEG"}},
      {"one pixel short", {kPixels - 1, kPictureBudget.bytes, kPictureBudget.time}, all},
      {"one byte short of four bytes a pixel",
       {kPixels, kPixels * 4 - 1, kPictureBudget.time},
       all},
      // Four bytes a pixel and three of coefficients: 2x2 blocks of brightness to each of colour.
      {"seven bytes a pixel",
       {kPixels, kPixels * 7, kPictureBudget.time},
       {"PNG of 16 bits a channel"}},
      {"eight bytes a pixel", {kPixels, kPixels * 8, kPictureBudget.time}, {}},
  };
  for (const BudgetCase& row : rows) {
    for (const PictureFile& picture : whole_) {
      SCOPED_TRACE(std::string(row.name) + ": " + picture.name);
      const std::string path = write(picture);
      const bool refused =
          std::find(row.refused.begin(), row.refused.end(), picture.name) != row.refused.end();

      EXPECT_EQ(IsWholePictureFile(path, row.budget), !refused);
      EXPECT_EQ(ReadForScreen(path, row.budget).isNull(), refused);
    }
  }
}

TEST_F(PictureCheck, ADecodePastTheTimeLimitChangesNothing) {
  const PictureBudget noTime{kPictureBudget.pixels, kPictureBudget.bytes,
                             std::chrono::milliseconds(0)};
  for (const PictureFile& picture : whole_) {
    if (picture.name == "bitmap of 24 bits") {
      continue;  // its rows are copied, not decoded
    }
    SCOPED_TRACE(picture.name);
    const std::string path = write(picture);

    EXPECT_TRUE(ReadForScreen(path, noTime).isNull());
    EXPECT_FALSE(ReadForScreen(path).isNull());
  }
}

}  // namespace
