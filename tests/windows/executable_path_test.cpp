// Win32ExecutablePath under Wine: the path of this very test program.
#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>

#include "platform/win32/executable_path_win32.h"

namespace {

TEST(Win32ExecutablePathTest, NamesTheRunningTestProgram) {
  const std::string path = platform::Win32ExecutablePath().fullPath();
  const std::string name = "\\velmora_windows_tests.exe";

  // Stopping here keeps the subtraction below from wrapping around when the path is too short.
  ASSERT_GT(path.size(), name.size());
  EXPECT_EQ(path.substr(path.size() - name.size()), name);
  // A string sized by its buffer rather than by the path would carry trailing nulls.
  EXPECT_EQ(path.find('\0'), std::string::npos);
  // The ANSI call checks that the path names an existing file, not a folder.
  const DWORD attributes = GetFileAttributesA(path.c_str());
  ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES) << path;
  EXPECT_FALSE(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace
