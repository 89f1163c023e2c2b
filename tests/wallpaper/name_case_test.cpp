// A completed name in the user's letter case finds the file as the folder spells it.
#include "platform/posix/wallpaper/name_case.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/backend/temp_folder.h"

namespace {

using platform::wallpaper::WithNamesAsStored;

// Needs a folder that tells letter case apart, since both.bmp and BOTH.bmp, and Twin.bmp and
// TWIN.bmp, are written side by side.
TEST(NameCase, FindsEachComponentAsStored) {
  testing_backend::TempFolder folder;
  std::filesystem::create_directory(folder.file("Sub Folder"));
  folder.write("Rot3.bmp");
  folder.write("Sub Folder/Pic.BMP");
  folder.write("both.bmp");
  folder.write("BOTH.bmp");
  folder.write("Twin.bmp");
  folder.write("TWIN.bmp");

  struct Row {
    const char* name;
    const char* typed;
    const char* applied;
  };
  // The look-alike row traced: twin.bmp has no exact match, and TWIN.bmp sorts before Twin.bmp
  // because W (0x57) is below w (0x77). Names found nowhere are kept as typed, and an empty name
  // gives the folder itself.
  const Row rows[] = {
      {"as stored", "Rot3.bmp", "Rot3.bmp"},
      {"other case", "rot3.bmp", "Rot3.bmp"},
      {"folder and file in other case", "sub folder/pic.bmp", "Sub Folder/Pic.BMP"},
      {"an exact name wins", "both.bmp", "both.bmp"},
      {"first in byte order among look-alikes", "twin.bmp", "TWIN.bmp"},
      {"nothing alike stays as typed", "none.bmp", "none.bmp"},
      {"a missing folder stays as typed", "gone/rot3.bmp", "gone/rot3.bmp"},
      {"the bare folder", "", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(WithNamesAsStored(folder.file(row.typed)), folder.file(row.applied));
  }
}

}  // namespace
