// The bitmaps of the program's folder and the wallpaper change.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/backend/posix/program_harness.h"

namespace {

using testing_backend::ProgramHarness;

// The harness writes each name as a file in the program's folder. The expected list keeps only
// names ending in ".bmp" in any letter case, so "notes.txt" and the bare "bmp" are dropped. A
// hidden name is kept and comes first because '.' sorts before letters.
TEST(Catalogue, ListsBitmapsSortedWithoutRegardToCaseAndSkipsFolders) {
  ProgramHarness h;
  for (const char* name : {"b.bmp", "A.BMP", "c.Bmp", "notes.txt", "bmp", ".hidden.bmp"}) {
    h.folder_.write(name);
  }
  // A folder named like a bitmap, and a link to that folder, are both left out. A link to a file
  // is listed, and so is a read-only file.
  std::filesystem::create_directory(h.folder() + "x.bmp");
  symlink((h.folder() + "x.bmp").c_str(), (h.folder() + "link-to-folder.bmp").c_str());
  symlink((h.folder() + "b.bmp").c_str(), (h.folder() + "link.bmp").c_str());
  chmod((h.folder() + "c.Bmp").c_str(), 0444);
  h.start();
  EXPECT_EQ(h.form().ComboBox1.items(),
            (std::vector<std::string>{".hidden.bmp", "A.BMP", "b.bmp", "c.Bmp", "link.bmp"}));
  // Once the program has started, the first entry is selected and its name becomes the list's
  // text.
  EXPECT_EQ(h.form().ComboBox1.itemIndex(), 0);
  EXPECT_EQ(h.form().ComboBox1.text(), ".hidden.bmp");
}

TEST(Catalogue, AlterarAppliesTheFolderFollowedByTheTextAsShown) {
  ProgramHarness h;
  h.folder_.write("A.bmp");
  h.folder_.write("B.bmp");
  h.start();
  auto& form = h.form();
  // The first click, before any edit, applies the folder joined to the selected entry, "A.bmp".
  // After the edit, the typed text is joined to the folder as it stands, subfolder included, with
  // no check that the file exists.
  form.SpeedButton1.userClick();
  form.ComboBox1.userEdit("sub/pic.bmp", 11);
  form.SpeedButton1.userClick();
  // A double-click is two clicks.
  form.SpeedButton1.userClick();
  EXPECT_EQ(h.wallpaper.applied,
            (std::vector<std::string>{h.folder() + "A.bmp", h.folder() + "sub/pic.bmp",
                                      h.folder() + "sub/pic.bmp"}));
  // No message box was raised by any of the three applies.
  EXPECT_TRUE(h.boxTexts().empty());
}

TEST(Catalogue, AnEmptyOrMissingFolderGivesAnEmptyListAndTheBareFolder) {
  ProgramHarness h;
  h.start();
  EXPECT_TRUE(h.form().ComboBox1.items().empty());
  EXPECT_EQ(h.form().ComboBox1.itemIndex(), -1);
  h.form().SpeedButton1.userClick();
  // With nothing selected the text is empty, so the folder path alone is applied.
  EXPECT_EQ(h.wallpaper.applied, (std::vector<std::string>{h.folder()}));

  ProgramHarness other;
  // The program is placed inside a folder that does not exist; building its form still succeeds
  // and lists nothing.
  other.executable.setPath(h.folder() + "gone/velmora");
  EXPECT_TRUE(other.create().ComboBox1.items().empty());
}

TEST(Catalogue, ProgramFolderKeepsItsTrailingSeparator) {
  ProgramHarness h;
  h.start();
  // folder() ends in a separator, so the settings file name is appended to it directly.
  EXPECT_EQ(h.form().ProgramFolder(), h.folder());
  EXPECT_EQ(h.form().SettingsFilePath(), h.folder() + "Config.wlp");
}

TEST(ShellLinks, AboutProgramAndProjectPage) {
  ProgramHarness h;
  h.start();
  // Each click starts the about program again, so the launcher records two starts.
  h.form().SpeedButton4.userClick();
  h.form().SpeedButton4.userClick();
  h.form().Label10.userClick();
  EXPECT_EQ(h.launcher.started,
            (std::vector<std::string>{platform::kAboutProgramPath, platform::kAboutProgramPath}));
  EXPECT_EQ(h.browser.opened,
            (std::vector<std::string>{"http://www.orskel.com.br/projetosorskel.html"}));
  // The caption is checked exactly, including its two trailing spaces.
  EXPECT_EQ(h.form().Label10.caption(), "Website: http://www.orskel.com.br/projetosorskel.html  ");
}

}  // namespace
