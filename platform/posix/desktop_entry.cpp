#include "platform/posix/desktop_entry.h"

namespace platform {

std::optional<std::string> ExecValueFor(const std::string& program) {
  if (program.find_first_of(std::string("\n\r\0", 3)) != std::string::npos) {
    return std::nullopt;
  }
  std::string quoted = "\"";
  for (char c : program) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') {
      quoted += '\\';
    }
    quoted += c;
    if (c == '%') {
      quoted += '%';
    }
  }
  quoted += '"';
  // The string-value escape applies before the quoting rule: each backslash is written twice.
  std::string value;
  for (char c : quoted) {
    value += c;
    if (c == '\\') {
      value += '\\';
    }
  }
  return value;
}

}  // namespace platform
