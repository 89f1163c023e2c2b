// What the system says about a process, read from /proc: for tests that watch processes they did
// not start themselves or no longer wait for.
#pragma once

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace testing_backend {

// The fields of /proc/<pid>/stat after the program's name (state, parent, process group, session,
// ...); nothing when there is no such process.
inline std::optional<std::vector<std::string>> ProcessStat(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) {
    return std::nullopt;
  }
  // The name is in parentheses and may hold blanks and parentheses itself.
  const std::size_t afterName = line.rfind(") ");
  if (afterName == std::string::npos) {
    return std::nullopt;
  }
  std::istringstream rest(line.substr(afterName + 2));
  std::vector<std::string> fields;
  for (std::string field; rest >> field;) {
    fields.push_back(field);
  }
  return fields;
}

// Whether pid names a process that still runs (a zombie has ended; it only waits to be reaped).
inline bool StillRuns(int pid) {
  const auto fields = ProcessStat(pid);
  return fields && !fields->empty() && (*fields)[0] != "Z" && (*fields)[0] != "X";
}

}  // namespace testing_backend
