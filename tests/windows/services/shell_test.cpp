// The calls that reach outside the program, made where Wine keeps them harmless: the wallpaper of
// this private Wine prefix, an About program that is not installed there, and programs of the
// tests' own started from folders named beyond ASCII.
#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/win32/process_launcher_win32.h"
#include "platform/win32/wallpaper_win32.h"
#include "platform/win32/web_browser_win32.h"
#include "tests/backend/temp_folder.h"
#include "tests/wallpaper/damaged_bitmaps.h"
#include "tests/windows/code_page_names.h"
#include "tests/windows/desktop_wallpaper.h"
#include "tests/windows/services/path_reporter.h"

namespace {

using velmora_test::Stem;
using velmora_test::Wide;

// This reports the path the desktop shows now. The zeroed buffer makes a failed call return "".
std::string currentWallpaper() {
  char path[MAX_PATH + 1] = {};
  SystemParametersInfoA(SPI_GETDESKWALLPAPER, sizeof path, path, 0);
  return path;
}

// This reads the Wallpaper value that is recorded in the user's profile. RRF_RT_REG_SZ accepts
// only REG_SZ data, and any failure gives "".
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
  // The file must hold a whole bitmap, since apply leaves the wallpaper unchanged for files that
  // hold none, as a later test shows.
  ASSERT_TRUE(velmora_test::WriteFileAt(image, velmora_test::WholeBitmap()));

  platform::Win32Wallpaper().apply(image);
  EXPECT_EQ(currentWallpaper(), image);
  // Comparing with the profile value read before apply shows that the new path was shown without
  // being recorded.
  EXPECT_EQ(wallpaperInUserProfile(), recorded);

  // This puts back the wallpaper that was shown before, so later tests start from the same
  // desktop.
  platform::Win32Wallpaper().apply(before);
}

TEST(Win32WallpaperTest, ShowsAPathBeyondAsciiAsNamed) {
  const velmora_test::WallpaperRestorer restorer;
  const testing_backend::TempFolder folder;
  for (const std::string& name : velmora_test::SpellableNames()) {
    SCOPED_TRACE(name);
    const std::string subfolder = folder.path() + Stem(name);
    const std::string image = subfolder + "\\" + name;
    // Wide turns the UTF-8 name into UTF-16, so the folder gets the intended name whatever the
    // code page.
    ASSERT_TRUE(CreateDirectoryW(Wide(subfolder).c_str(), nullptr));
    ASSERT_TRUE(velmora_test::WriteFileAt(image, velmora_test::WholeBitmap()));
    platform::Win32Wallpaper().apply(image);
    // The comparison goes through the W form, because the A query would give code page bytes
    // instead of UTF-8.
    EXPECT_EQ(velmora_test::CurrentWallpaperW(), Wide(image));
  }
}

// The path names no file that the call could load; "?" in its place would name another.
TEST(Win32WallpaperTest, APathTheCodePageCannotSpellChangesNothing) {
  if (velmora_test::SystemCodePageIsUtf8()) {
    GTEST_SKIP() << "the UTF-8 code page spells every path";
  }
  const velmora_test::WallpaperRestorer restorer;
  const testing_backend::TempFolder folder;
  const std::string shown = folder.path() + "fundo.bmp";
  ASSERT_TRUE(velmora_test::WriteFileAt(shown, velmora_test::WholeBitmap()));
  // A known wallpaper is shown first, so that "changes nothing" has a path to compare against.
  platform::Win32Wallpaper().apply(shown);
  ASSERT_TRUE(velmora_test::WriteFileAt(folder.path() + velmora_test::kUnspellableName,
                                        velmora_test::WholeBitmap()));

  platform::Win32Wallpaper().apply(folder.path() + velmora_test::kUnspellableName);
  EXPECT_EQ(currentWallpaper(), shown);
}

// A file that holds no whole picture would blank the desktop and stay named as the wallpaper.
TEST(Win32WallpaperTest, AMissingEmptyOrDamagedBitmapChangesNothing) {
  const velmora_test::WallpaperRestorer restorer;
  const testing_backend::TempFolder folder;
  const std::string whole = velmora_test::WholeBitmap(3, 2);
  const std::string shown = folder.path() + "inteiro.bmp";
  ASSERT_TRUE(velmora_test::WriteFileAt(shown, whole));
  platform::Win32Wallpaper().apply(shown);
  ASSERT_EQ(currentWallpaper(), shown);

  // Besides the damaged copies of the whole bitmap, an empty file and a file of only the "BM"
  // signature are tried.
  std::vector<wallpaper_test::DamagedBitmap> damaged = wallpaper_test::DamagedBitmaps(whole);
  damaged.push_back({"empty", ""});
  damaged.push_back({"the two letters alone", "BM"});
  for (const auto& [name, bytes] : damaged) {
    SCOPED_TRACE(name);
    // Each case overwrites the same file, so the only thing that changes between rounds is its
    // content.
    const std::string path = folder.path() + "danificado.bmp";
    ASSERT_TRUE(velmora_test::WriteFileAt(path, bytes));
    platform::Win32Wallpaper().apply(path);
    EXPECT_EQ(currentWallpaper(), shown);
  }
  platform::Win32Wallpaper().apply(folder.path() + "ausente.bmp");
  EXPECT_EQ(currentWallpaper(), shown) << "a missing file";
  // Since folder.path() names the folder itself, this case shows that a directory is rejected like
  // a missing file.
  platform::Win32Wallpaper().apply(folder.path());
  EXPECT_EQ(currentWallpaper(), shown) << "a folder";
}

TEST(Win32ProcessLauncherTest, StartsAProgramInAFolderNamedBeyondAscii) {
  const testing_backend::TempFolder folder;
  velmora_test::ForEachReporterCopy(
      folder.path(), [](const std::string&) { return "Sobre.exe"; },
      [](const velmora_test::ReporterCopy& copy) {
        platform::Win32ProcessLauncher().startHidden(copy.program);
        // The copy writes the path it finds for itself, so a match shows the launcher started the
        // very program it was named.
        EXPECT_EQ(velmora_test::AwaitReport(copy.folder, copy.program), copy.program);
      });
}

// A program's path stands in for the page's address: the shell opens both alike, and a real
// page would start a browser outside the test.
TEST(Win32WebBrowserTest, HandsAnAddressBeyondAsciiToTheShell) {
  const testing_backend::TempFolder folder;
  velmora_test::ForEachReporterCopy(
      folder.path(), [](const std::string& name) { return Stem(name) + ".exe"; },
      [](const velmora_test::ReporterCopy& copy) {
        platform::Win32WebBrowser().open(copy.program);
        EXPECT_EQ(velmora_test::AwaitReport(copy.folder, copy.program), copy.program);
      });
}

TEST(Win32ProcessLauncherTest, AMissingAboutProgramIsIgnored) {
  // Checking first that the file is absent makes the no-throw expectation cover the missing case
  // for certain.
  ASSERT_EQ(GetFileAttributesA(platform::kAboutProgramPath), INVALID_FILE_ATTRIBUTES);
  EXPECT_NO_THROW(platform::Win32ProcessLauncher().startHidden(platform::kAboutProgramPath));
}

}  // namespace
