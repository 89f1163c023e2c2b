// Listing a real folder: which entries match, in which order they come, what their attribute
// words say, and a listing started ahead of time.
#include "platform/posix/file_finder_posix.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tests/backend/temp_folder.h"
#include "text/ascii_case.h"

namespace {

using Found = std::vector<std::pair<std::string, std::uint32_t>>;

Found Find(platform::PosixFileFinder& finder, const std::string& pattern) {
  Found found;
  finder.find(pattern, [&found](const platform::FoundEntry& entry) {
    found.emplace_back(entry.name, entry.attributes);
  });
  return found;
}

std::vector<std::string> Names(const Found& found) {
  std::vector<std::string> names;
  for (const auto& entry : found) {
    names.push_back(entry.first);
  }
  return names;
}

// The folder's names in the order the system gives them.
std::vector<std::string> SystemOrder(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  while (const dirent* entry = dir != nullptr ? readdir(dir) : nullptr) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") {
      names.push_back(name);
    }
  }
  if (dir != nullptr) {
    closedir(dir);
  }
  return names;
}

// The order the image list keeps, written as plainly as it is said: folded bytes compared one
// by one, a shorter name first, names equal so in the order given.
std::vector<std::string> ListOrder(std::vector<std::string> names) {
  std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return text::FoldAsciiCase(x) < text::FoldAsciiCase(y);
    });
  });
  return names;
}

TEST(PosixFileFinder, DeliversTheMatchingNamesInTheListsOrder) {
  testing_backend::TempFolder folder;
  // Case pairs, names alike in their first sixteen bytes and beyond, prefixes of one another,
  // bytes beyond ASCII, and names that only nearly match.
  const std::vector<std::string> names = {
      "b.bmp",
      "A.BMP",
      "a.bmp",
      "c.Bmp",
      "_under.bmp",
      "Zeta.bmp",
      "zeta.BMP",
      "0123456789abcdefXYZ.bmp",
      "0123456789ABCDEFxya.bmp",
      "0123456789abcdef.bmp",
      "0123456789abcdef0.bmp",
      "0123456789abcdefxyz.bmp",
      ".bmp",
      ".hidden.bmp",
      "\xc3\xa9t\xc3\xa9.bmp",
      "ab.bmp.bmp",
      "ab.bmp",
      "notes.txt",
      "x.bmpx",
      "bmp",
      "y.bm",
  };
  for (const std::string& name : names) {
    folder.write(name);
  }
  std::vector<std::string> matching;
  for (const std::string& name : SystemOrder(folder.path())) {
    const std::string ending = name.size() >= 4 ? name.substr(name.size() - 4) : "";
    if (text::EqualIgnoringAsciiCase(ending, ".bmp")) {
      matching.push_back(name);
    }
  }
  ASSERT_EQ(matching.size(), names.size() - 4);

  platform::PosixFileFinder finder;
  for (const char* pattern : {"*.bmp", "*.BMP", "*.bMp"}) {
    SCOPED_TRACE(pattern);
    EXPECT_EQ(Names(Find(finder, folder.path() + pattern)), ListOrder(matching));
  }
}

TEST(PosixFileFinder, OtherPatternsMatchAsFnmatchDoesWithoutRegardToCase) {
  testing_backend::TempFolder folder;
  for (const char* name : {"a.bmp", "B.bmp", "ab.bmp", "c.txt", "D.TXT"}) {
    folder.write(name);
  }
  struct PatternCase {
    const char* pattern;
    std::vector<std::string> names;
  };
  const PatternCase rows[] = {
      {"?.bmp", {"a.bmp", "B.bmp"}}, {"[ab]*", {"a.bmp", "ab.bmp", "B.bmp"}},
      {"*.txt", {"c.txt", "D.TXT"}}, {"*", {"a.bmp", "ab.bmp", "B.bmp", "c.txt", "D.TXT"}},
      {"ab.bmp", {"ab.bmp"}},        {"*.png", {}},
  };
  platform::PosixFileFinder finder;
  for (const PatternCase& row : rows) {
    SCOPED_TRACE(row.pattern);
    EXPECT_EQ(Names(Find(finder, folder.path() + row.pattern)), row.names);
  }
}

TEST(PosixFileFinder, AttributeWordsByKindOfEntry) {
  testing_backend::TempFolder folder;
  folder.write("plain.bmp");
  folder.write(".hidden.bmp");
  folder.write("read-only.bmp");
  ASSERT_EQ(chmod(folder.file("read-only.bmp").c_str(), 0444), 0);
  ASSERT_EQ(mkdir(folder.file("folder.bmp").c_str(), 0700), 0);
  ASSERT_EQ(symlink(folder.file("folder.bmp").c_str(), folder.file("to-folder.bmp").c_str()), 0);
  ASSERT_EQ(symlink(folder.file("plain.bmp").c_str(), folder.file("to-file.bmp").c_str()), 0);
  ASSERT_EQ(symlink(folder.file("gone").c_str(), folder.file("dangling.bmp").c_str()), 0);
  ASSERT_EQ(mkfifo(folder.file("fifo.bmp").c_str(), 0600), 0);

  using namespace platform::attribute;
  platform::PosixFileFinder finder;
  EXPECT_EQ(Find(finder, folder.path() + "*.bmp"), (Found{
                                                       {".hidden.bmp", kArchive | kHidden},
                                                       {"dangling.bmp", kDevice},
                                                       {"fifo.bmp", kDevice},
                                                       {"folder.bmp", kDirectory},
                                                       {"plain.bmp", kArchive},
                                                       {"read-only.bmp", kArchive},
                                                       {"to-file.bmp", kArchive},
                                                       {"to-folder.bmp", kDirectory},
                                                   }));
}

TEST(PosixFileFinder, AListingStartedAheadIsDeliveredForItsPatternOnly) {
  testing_backend::TempFolder folder;
  for (const char* name : {"b.bmp", "A.bmp", "c.txt"}) {
    folder.write(name);
  }
  platform::PosixFileFinder fresh;
  const Found expected = Find(fresh, folder.path() + "*.bmp");

  platform::PosixFileFinder ahead;
  ahead.prefetch(folder.path() + "*.bmp");
  EXPECT_EQ(Find(ahead, folder.path() + "*.txt"),
            (Found{{"c.txt", platform::attribute::kArchive}}));
  EXPECT_EQ(Find(ahead, folder.path() + "*.bmp"), expected);
  // Used once: the next find lists the folder as it is then.
  folder.write("d.bmp");
  EXPECT_EQ(Names(Find(ahead, folder.path() + "*.bmp")),
            (std::vector<std::string>{"A.bmp", "b.bmp", "d.bmp"}));

  platform::PosixFileFinder missing;
  missing.prefetch(folder.path() + "gone/*.bmp");
  EXPECT_TRUE(Find(missing, folder.path() + "gone/*.bmp").empty());

  // A listing never asked for is waited for, not left running, when the finder goes.
  platform::PosixFileFinder unused;
  unused.prefetch(folder.path() + "*.bmp");
}

TEST(PosixFileFinder, CountsAheadOnlyWhatItListedAheadAndStillDeliversIt) {
  testing_backend::TempFolder folder;
  for (const char* name : {"b.bmp", "A.bmp", "c.txt", "d.bmp"}) {
    folder.write(name);
  }
  const std::string bitmaps = folder.path() + "*.bmp";
  platform::PosixFileFinder ahead;
  EXPECT_EQ(ahead.countAhead(bitmaps), 0u);
  ahead.prefetch(bitmaps);

  EXPECT_EQ(ahead.countAhead(folder.path() + "*.txt"), 0u);
  EXPECT_EQ(ahead.countAhead(bitmaps), 3u);
  // Counting does not use the listing up, nor see a file added after it was made.
  folder.write("e.bmp");
  EXPECT_EQ(ahead.countAhead(bitmaps), 3u);
  EXPECT_EQ(Names(Find(ahead, bitmaps)), (std::vector<std::string>{"A.bmp", "b.bmp", "d.bmp"}));
  EXPECT_EQ(ahead.countAhead(bitmaps), 0u);
}

}  // namespace
