// Win32ExecutablePath under Wine: the path of this very test program, and of a program started
// from a folder named beyond ASCII, which must come out in UTF-8.
#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <optional>
#include <string>

#include "platform/win32/executable_path_win32.h"
#include "tests/backend/temp_folder.h"
#include "tests/windows/code_page_names.h"
#include "tests/windows/services/path_reporter.h"

namespace {

using velmora_test::Stem;
using velmora_test::Wide;

TEST(Win32ExecutablePathTest, NamesTheRunningTestProgram) {
  const std::string path = platform::Win32ExecutablePath().fullPath();
  const std::string name = "\\velmora_windows_tests.exe";

  // The path must be longer than the name, so at least one folder comes before the backslash.
  ASSERT_GT(path.size(), name.size());
  EXPECT_EQ(path.substr(path.size() - name.size()), name);
  // No null characters may be left inside the string after the path.
  EXPECT_EQ(path.find('\0'), std::string::npos);
  const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
  ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES) << path;
  EXPECT_FALSE(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

TEST(Win32ExecutablePathTest, NamesAProgramInAFolderNamedBeyondAsciiInUtf8) {
  const testing_backend::TempFolder folder;
  // Runs once for each name the system code page spells, each time with a copy of the reporter
  // named after that name's stem plus .exe, in a folder named after the name.
  velmora_test::ForEachReporterCopy(
      folder.path(), [](const std::string& name) { return Stem(name) + ".exe"; },
      [](const velmora_test::ReporterCopy& copy) {
        const std::string& program = copy.program;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        // The quotes keep a path with spaces as one argument. CreateProcessW may write into its
        // command line, so it is given a mutable buffer.
        std::wstring commandLine = L"\"" + Wide(program) + L"\"";
        ASSERT_TRUE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   nullptr, &startup, &process));
        WaitForSingleObject(process.hProcess, INFINITE);
        // Starts at 1 so that a failed GetExitCodeProcess does not pass as success.
        DWORD exitCode = 1;
        GetExitCodeProcess(process.hProcess, &exitCode);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        EXPECT_EQ(exitCode, 0u);
        // The report file read from the copy's folder must hold exactly the UTF-8 path the copy
        // was started from.
        EXPECT_EQ(velmora_test::ReadFileAt(copy.folder + "reported.txt"), program);
      });
}

}  // namespace
