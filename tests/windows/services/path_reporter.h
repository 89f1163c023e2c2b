// Copies of velmora_path_reporter.exe, which stands beside this test program, for the tests that
// start a program from a folder named beyond ASCII and read back the path it saw.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace velmora_test {

// Copies the reporter into folder (UTF-8, trailing separator) under fileName; returns the copy's
// UTF-8 path, or nothing when the copy fails.
std::optional<std::string> CopyReporter(const std::string& folder, const std::string& fileName);

// A folder under base (UTF-8, trailing separator) named after name, made, and the reporter
// copied into it as fileName; nothing when either fails.
struct ReporterCopy {
  std::string folder;   // with its trailing separator
  std::string program;  // the copy's UTF-8 path
};
std::optional<ReporterCopy> CopyReporterIntoFolderNamedAfter(const std::string& base,
                                                             const std::string& name,
                                                             const std::string& fileName);

// For each name the system code page spells: a folder under base (UTF-8, trailing separator)
// named after it, the reporter copied into it as fileName(name), and check called with the copy,
// under the name's SCOPED_TRACE. A copy that cannot be made fails the test and ends the walk.
void ForEachReporterCopy(const std::string& base,
                         const std::function<std::string(const std::string& name)>& fileName,
                         const std::function<void(const ReporterCopy& copy)>& check);

// The path reported by the copy in folder, waiting until the copy has written it and ended;
// nothing when no report comes within a generous deadline.
std::optional<std::string> AwaitReport(const std::string& folder, const std::string& program);

}  // namespace velmora_test
