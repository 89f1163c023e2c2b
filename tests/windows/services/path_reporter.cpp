/*
 * Makes copies of the reporter program that stands beside this test program, each in a new folder
 * named after a spellable name, and waits for a started copy's report. Folders are made and files
 * copied through the W calls from UTF-8 paths. ForEachReporterCopy calls
 * CopyReporterIntoFolderNamedAfter, which calls CopyReporter. AwaitReport is meant for a copy that
 * has already been started.
 */
#include "tests/windows/services/path_reporter.h"

#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "tests/windows/code_page_names.h"

namespace velmora_test {

namespace {

// Starting a process under Wine takes a moment; this is a ceiling, not an expectation.
constexpr ULONGLONG kDeadlineMs = 30000;

std::wstring ThisProgramsFolder() {
  // 32768 wide characters is the longest extended-length path. GetModuleFileNameW returns the
  // count it wrote, and the resize cuts the buffer to that count.
  std::wstring path(32768, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
  // Keeps everything up to and including the last backslash, so the folder ends with its
  // separator.
  return path.substr(0, path.find_last_of(L'\\') + 1);
}

}  // namespace

std::optional<ReporterCopy> CopyReporterIntoFolderNamedAfter(const std::string& base,
                                                             const std::string& name,
                                                             const std::string& fileName) {
  const std::string folder = base + Stem(name) + "\\";
  // Creating the folder fails if it already exists, so each name needs a base without that folder.
  if (!CreateDirectoryW(Wide(folder).c_str(), nullptr)) {
    return std::nullopt;
  }
  std::optional<std::string> program = CopyReporter(folder, fileName);
  if (!program) {
    return std::nullopt;
  }
  return ReporterCopy{folder, *program};
}

void ForEachReporterCopy(const std::string& base,
                         const std::function<std::string(const std::string& name)>& fileName,
                         const std::function<void(const ReporterCopy& copy)>& check) {
  for (const std::string& name : SpellableNames()) {
    SCOPED_TRACE(name);
    const std::optional<ReporterCopy> copy =
        CopyReporterIntoFolderNamedAfter(base, name, fileName(name));
    ASSERT_TRUE(copy.has_value());
    check(*copy);
  }
}

std::optional<std::string> CopyReporter(const std::string& folder, const std::string& fileName) {
  const std::string copy = folder + fileName;
  const std::wstring original = ThisProgramsFolder() + L"velmora_path_reporter.exe";
  // TRUE makes the copy fail rather than overwrite an existing file.
  if (!CopyFileW(original.c_str(), Wide(copy).c_str(), TRUE)) {
    return std::nullopt;
  }
  return copy;
}

std::optional<std::string> AwaitReport(const std::string& folder, const std::string& program) {
  const ULONGLONG end = GetTickCount64() + kDeadlineMs;
  std::optional<std::string> report;
  // Polls every 20 ms until the report file can be read or the 30-second deadline passes.
  while (!report && GetTickCount64() < end) {
    report = ReadFileAt(folder + "reported.txt");
    if (!report) {
      Sleep(20);
    }
  }
  // The program's file can be deleted once the program has ended.
  while (report && !DeleteFileW(Wide(program).c_str()) && GetTickCount64() < end) {
    // Deleting fails while the program still runs, so the retry also waits for it to end, within
    // the same deadline.
    Sleep(20);
  }
  return report;
}

}  // namespace velmora_test
