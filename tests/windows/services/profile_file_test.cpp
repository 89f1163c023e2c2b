// Win32ProfileFile against the real private-profile functions of kernel32 under Wine: UTF-8 on
// our side, the system code page in the file.
#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <optional>
#include <string>

#include "platform/win32/profile_file_win32.h"
#include "tests/backend/temp_folder.h"
#include "tests/windows/code_page_names.h"

namespace {

using platform::Win32ProfileFile;
using testing_backend::TempFolder;
using velmora_test::InSystemCodePage;
using velmora_test::ReadFileAt;
using velmora_test::Stem;
using velmora_test::Wide;

class Win32ProfileFileTest : public ::testing::Test {
 protected:
  std::string settingsPath() const { return folder.path() + "Config.wlp"; }

  TempFolder folder;
  Win32ProfileFile profile;
};

// The system call cuts a value to its buffer and reports the cut length; these lengths sit at
// and around the first buffer's edge and well past it.
TEST_F(Win32ProfileFileTest, ReadsLongValuesWhole) {
  for (const std::size_t length : {2046u, 2047u, 2048u, 4095u, 5000u}) {
    SCOPED_TRACE(length);
    std::string value(length, 'x');
    value.back() = 'z';
    folder.write("Config.wlp", "[Timer]\r\nValue=" + value + "\r\n");
    EXPECT_EQ(profile.read(settingsPath(), "Timer", "Value"), value);
  }
}

TEST_F(Win32ProfileFileTest, WritesALongValueThatReadsBackWhole) {
  const std::string value(5000, '7');
  ASSERT_TRUE(profile.write(settingsPath(), "Timer", "Value", value));
  EXPECT_EQ(profile.read(settingsPath(), "Timer", "Value"), value);
}

// Section, key and value beyond ASCII, in a folder named beyond ASCII: the file holds them in the
// code page byte for byte, the system reads them back in UTF-16, and we read them back as they
// were written.
TEST_F(Win32ProfileFileTest, KeepsTextBeyondAsciiInTheCodePage) {
  for (const std::string& name : velmora_test::SpellableNames()) {
    SCOPED_TRACE(name);
    const std::string subfolder = folder.path() + Stem(name) + "\\";
    ASSERT_TRUE(CreateDirectoryW(Wide(subfolder).c_str(), nullptr));
    const std::string path = subfolder + "Config.wlp";
    const std::string section = "S " + Stem(name);
    const std::string key = "K " + Stem(name);
    const std::string value = "C:\\Imagens\\" + name;
    ASSERT_TRUE(profile.write(path, section, key, value));

    EXPECT_EQ(ReadFileAt(path), "[" + *InSystemCodePage(section) + "]\r\n" +
                                    *InSystemCodePage(key) + "=" + *InSystemCodePage(value) +
                                    "\r\n");
    wchar_t stored[MAX_PATH] = {};
    GetPrivateProfileStringW(Wide(section).c_str(), Wide(key).c_str(), L"", stored, MAX_PATH,
                             Wide(path).c_str());
    EXPECT_EQ(std::wstring(stored), Wide(value));
    EXPECT_EQ(profile.read(path, section, key), value);
  }
}

// Storing "?" for the letter would report a store that did not happen, and looking up "?"
// would find another entry.
TEST_F(Win32ProfileFileTest, TextTheCodePageCannotCarryIsNeitherStoredNorFound) {
  if (velmora_test::SystemCodePageIsUtf8()) {
    GTEST_SKIP() << "the UTF-8 code page carries every text";
  }
  const std::string unspellable = velmora_test::kUnspellableName;
  EXPECT_FALSE(profile.write(settingsPath(), "Timer", "Value", unspellable));
  EXPECT_FALSE(profile.write(settingsPath(), unspellable, "Value", "1"));
  EXPECT_FALSE(profile.write(settingsPath(), "Timer", unspellable, "1"));
  EXPECT_FALSE(profile.write(folder.path() + Stem(unspellable) + ".wlp", "Timer", "Value", "1"));
  EXPECT_EQ(GetFileAttributesA(settingsPath().c_str()), INVALID_FILE_ATTRIBUTES);

  // The entry that the text with its lacking letter shown as "?" would find.
  const std::string shown = velmora_test::ShownInSystemCodePage(unspellable);
  folder.write("Config.wlp", "[Timer]\r\nValue=1\r\n[" + shown + "]\r\n" + shown + "=2\r\n");
  EXPECT_EQ(profile.read(settingsPath(), "Timer", "Value"), "1");
  EXPECT_EQ(profile.read(settingsPath(), unspellable, unspellable), "");
}

TEST_F(Win32ProfileFileTest, AStoreIntoAMissingFolderFails) {
  const std::string path = folder.path() + "missing\\Config.wlp";
  EXPECT_FALSE(profile.write(path, "Timer", "Value", "3000"));
  EXPECT_EQ(profile.read(path, "Timer", "Value"), "");
}

TEST_F(Win32ProfileFileTest, AReadOfAMissingFileGivesNothingAndCreatesNothing) {
  EXPECT_EQ(profile.read(settingsPath(), "Timer", "Value"), "");
  EXPECT_EQ(GetFileAttributesA(settingsPath().c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
