// The calls that reach outside the program, made where Wine keeps them harmless: the wallpaper of
// this private Wine prefix, and an About program that is not installed there.
#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>

#include "platform/win32/process_launcher_win32.h"
#include "platform/win32/wallpaper_win32.h"
#include "tests/backend/temp_folder.h"

namespace {

std::string currentWallpaper() {
  char path[MAX_PATH + 1] = {};
  SystemParametersInfoA(SPI_GETDESKWALLPAPER, sizeof path, path, 0);
  return path;
}

std::string wallpaperInUserProfile() {
  char path[MAX_PATH + 1] = {};
  DWORD size = sizeof path;
  if (RegGetValueA(HKEY_CURRENT_USER, "Control Panel\\Desktop", "Wallpaper", RRF_RT_REG_SZ, nullptr,
                   path, &size) != ERROR_SUCCESS) {
    return "";
  }
  return path;
}

TEST(Win32WallpaperTest, ShowsThePathAtOnceWithoutRecordingItInTheUserProfile) {
  const testing_backend::TempFolder folder;
  const std::string before = currentWallpaper();
  const std::string recorded = wallpaperInUserProfile();
  const std::string image = folder.path() + "fundo azul.bmp";

  platform::Win32Wallpaper().apply(image);
  EXPECT_EQ(currentWallpaper(), image);
  EXPECT_EQ(wallpaperInUserProfile(), recorded);

  platform::Win32Wallpaper().apply(before);
}

TEST(Win32ProcessLauncherTest, AMissingAboutProgramIsIgnored) {
  ASSERT_EQ(GetFileAttributesA(platform::kAboutProgramPath), INVALID_FILE_ATTRIBUTES);
  EXPECT_NO_THROW(platform::Win32ProcessLauncher().startHidden(platform::kAboutProgramPath));
}

}  // namespace
