// The image scan's enumeration through the real FindFirstFileA / FindNextFileA under Wine, with
// names in UTF-8 on our side and in the system code page on the system's.
#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/win32/file_finder_win32.h"
#include "tests/backend/temp_folder.h"
#include "tests/windows/code_page_names.h"

namespace {

using platform::FoundEntry;
using platform::Win32FileFinder;
using testing_backend::TempFolder;
using velmora_test::SpellableNames;
using velmora_test::Stem;
using velmora_test::Wide;
using velmora_test::WriteFileAt;

std::map<std::string, std::uint32_t> scan(const std::string& pattern) {
  std::map<std::string, std::uint32_t> found;
  Win32FileFinder().find(pattern, [&](const FoundEntry& entry) {
    EXPECT_TRUE(found.emplace(entry.name, entry.attributes).second) << entry.name;
  });
  return found;
}

class Win32FileFinderTest : public ::testing::Test {
 protected:
  // A file with exactly the given attribute word set, as the system then reports it.
  DWORD makeFile(const std::string& name, DWORD attributes) {
    const std::string path = folder.write(name, "BM");
    EXPECT_TRUE(SetFileAttributesA(path.c_str(), attributes)) << name;
    return GetFileAttributesA(path.c_str());
  }

  TempFolder folder;
};

struct AttributeCase {
  const char* name;
  const char* file;
  DWORD set;
  DWORD expectedBit;  // the bit the delivered word must carry; 0 for none of the ordinary ones
};

// Windows keeps 0x80 for a file with no other attribute, while Wine reports such a file as
// 0x20 (archive) and adds 0x20 to every file; so each word is compared with the system's own
// view of the file, and the bit that was set is checked on its own.
const AttributeCase kAttributeCases[] = {
    {"plain file", "plain.bmp", FILE_ATTRIBUTE_NORMAL, 0},
    {"read-only file", "readonly.bmp", FILE_ATTRIBUTE_READONLY, FILE_ATTRIBUTE_READONLY},
    {"hidden file", "hidden.bmp", FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_HIDDEN},
    {"system file", "system.bmp", FILE_ATTRIBUTE_SYSTEM, FILE_ATTRIBUTE_SYSTEM},
};

TEST_F(Win32FileFinderTest, DeliversBitmapsWithTheirAttributeWords) {
  std::map<std::string, DWORD> expected;
  for (const AttributeCase& row : kAttributeCases) {
    expected[row.file] = makeFile(row.file, row.set);
  }
  const auto found = scan(folder.path() + "*.bmp");

  ASSERT_EQ(found.size(), std::size(kAttributeCases));
  for (const AttributeCase& row : kAttributeCases) {
    SCOPED_TRACE(row.name);
    ASSERT_EQ(found.count(row.file), 1u);
    const std::uint32_t word = found.at(row.file);
    EXPECT_EQ(word, expected[row.file]);
    const DWORD ordinaryBits = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                               FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY;
    EXPECT_EQ(word & ordinaryBits, row.expectedBit);
  }
}

TEST_F(Win32FileFinderTest, DeliversAFolderWithTheDirectoryBit) {
  ASSERT_TRUE(CreateDirectoryA((folder.path() + "x.bmp").c_str(), nullptr));
  const auto found = scan(folder.path() + "*.bmp");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found.begin()->first, "x.bmp");
  EXPECT_TRUE(found.begin()->second & FILE_ATTRIBUTE_DIRECTORY);
}

TEST_F(Win32FileFinderTest, MatchesWithoutRegardToCaseAndKeepsTheSpelling) {
  for (const char* name : {"x.BMP", "b.bmp", "c.Bmp", "x.txt", "bmp", "x.bm", "xbmp"}) {
    folder.write(name, "BM");
  }
  const auto found = scan(folder.path() + "*.bmp");
  std::string names;
  for (const auto& [name, attributes] : found) {
    names += name + ";";
  }
  EXPECT_EQ(names, "b.bmp;c.Bmp;x.BMP;");
}

// Made through the W calls, so the names on disk do not depend on our conversion.
TEST_F(Win32FileFinderTest, DeliversNamesBeyondAsciiInUtf8) {
  const std::vector<std::string> names = SpellableNames();
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    ASSERT_TRUE(WriteFileAt(folder.path() + name)) << name;
  }
  std::set<std::string> delivered;
  for (const auto& [name, attributes] : scan(folder.path() + "*.bmp")) {
    delivered.insert(name);
  }
  EXPECT_EQ(delivered, std::set<std::string>(names.begin(), names.end()));
}

TEST_F(Win32FileFinderTest, ScansAFolderNamedBeyondAscii) {
  for (const std::string& name : SpellableNames()) {
    SCOPED_TRACE(name);
    const std::string subfolder = folder.path() + Stem(name) + "\\";
    ASSERT_TRUE(CreateDirectoryW(Wide(subfolder).c_str(), nullptr));
    ASSERT_TRUE(WriteFileAt(subfolder + name));
    const auto found = scan(subfolder + "*.bmp");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.begin()->first, name);
  }
}

// No ANSI call reaches into it, so nothing found there could be used.
TEST_F(Win32FileFinderTest, AFolderTheCodePageCannotSpellGivesNothing) {
  if (velmora_test::SystemCodePageIsUtf8()) {
    GTEST_SKIP() << "the UTF-8 code page spells every folder";
  }
  const std::string subfolder = folder.path() + Stem(velmora_test::kUnspellableName) + "\\";
  ASSERT_TRUE(CreateDirectoryW(Wide(subfolder).c_str(), nullptr));
  ASSERT_TRUE(WriteFileAt(subfolder + "a.bmp"));
  EXPECT_TRUE(scan(subfolder + "*.bmp").empty());
}

TEST_F(Win32FileFinderTest, AMissingFolderGivesNothing) {
  EXPECT_TRUE(scan(folder.path() + "missing\\*.bmp").empty());
  EXPECT_TRUE(scan(folder.path() + "*.bmp").empty());
}

// An open enumeration holds its folder open for listing, so nobody may then open the folder
// without sharing it.
bool folderIsFree(const std::string& folder) {
  const HANDLE handle = CreateFileA(folder.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    return false;
  }
  CloseHandle(handle);
  return true;
}

TEST_F(Win32FileFinderTest, ClosesTheEnumerationAlsoWhenTheVisitorThrows) {
  folder.write("a.bmp", "BM");
  folder.write("b.bmp", "BM");
  ASSERT_TRUE(folderIsFree(folder.path()));
  int visits = 0;
  EXPECT_THROW(Win32FileFinder().find(folder.path() + "*.bmp",
                                      [&](const FoundEntry&) {
                                        ++visits;
                                        EXPECT_FALSE(folderIsFree(folder.path()));
                                        throw std::runtime_error("list full");
                                      }),
               std::runtime_error);
  EXPECT_EQ(visits, 1);
  EXPECT_TRUE(folderIsFree(folder.path()));
}

TEST_F(Win32FileFinderTest, ClosesTheEnumerationAfterTheLastEntry) {
  folder.write("a.bmp", "BM");
  scan(folder.path() + "*.bmp");
  EXPECT_TRUE(folderIsFree(folder.path()));
}

}  // namespace
