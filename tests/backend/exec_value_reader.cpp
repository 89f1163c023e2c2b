/*
 * Reads the value in two passes: the string-value escapes are undone first, then the result is
 * split at blanks into quoted or plain arguments, and any step the rules do not allow makes the
 * whole value unreadable.
 */
#include "tests/backend/exec_value_reader.h"

namespace testing_backend {

std::optional<std::vector<std::string>> ParseExecValue(const std::string& value) {
  // Undo the string-value escapes first.
  std::string unescaped;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\') {
      unescaped += value[i];
      continue;
    }
    // A backslash at the very end escapes nothing.
    if (++i == value.size()) {
      return std::nullopt;
    }
    switch (value[i]) {
      case 's':
        unescaped += ' ';
        break;
      case 'n':
        unescaped += '\n';
        break;
      case 't':
        unescaped += '\t';
        break;
      case 'r':
        unescaped += '\r';
        break;
      case '\\':
        unescaped += '\\';
        break;
      // Other escapes keep their backslash, so the second pass still sees sequences such as \"
      // inside quotes.
      default:
        unescaped += '\\';
        unescaped += value[i];
        break;
    }
  }
  std::vector<std::string> argv;
  std::size_t i = 0;
  const std::size_t n = unescaped.size();
  while (i < n) {
    if (unescaped[i] == ' ') {
      ++i;
      continue;
    }
    std::string arg;
    if (unescaped[i] == '"') {
      for (++i;; ++i) {
        if (i == n) {
          return std::nullopt;
        }
        char c = unescaped[i];
        if (c == '"') {
          ++i;
          break;
        }
        if (c == '\\') {
          if (++i == n) {
            return std::nullopt;
          }
          c = unescaped[i];
          if (c != '"' && c != '`' && c != '$' && c != '\\') {
            return std::nullopt;
          }
        } else if (c == '`' || c == '$') {
          return std::nullopt;
        }
        // Only a doubled percent may appear, standing for one sign: 50%%x gives 50%x.
        if (c == '%') {
          if (i + 1 == n || unescaped[i + 1] != '%') {
            return std::nullopt;
          }
          ++i;
        }
        arg += c;
      }
    } else {
      for (; i < n && unescaped[i] != ' '; ++i) {
        char c = unescaped[i];
        if (std::string("\"'\\><~|&;$*?#()`\t\n").find(c) != std::string::npos) {
          return std::nullopt;  // reserved characters must be quoted
        }
        if (c == '%') {
          if (i + 1 == n || unescaped[i + 1] != '%') {
            return std::nullopt;
          }
          ++i;
        }
        arg += c;
      }
    }
    argv.push_back(std::move(arg));
  }
  return argv;
}

}  // namespace testing_backend
