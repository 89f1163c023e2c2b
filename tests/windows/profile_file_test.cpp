// Win32ProfileFile against the real private-profile functions of kernel32 under Wine.
#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>

#include "platform/win32/profile_file_win32.h"
#include "tests/backend/temp_folder.h"

namespace {

using platform::Win32ProfileFile;
using testing_backend::TempFolder;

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
