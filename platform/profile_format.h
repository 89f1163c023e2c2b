// The initialization-file format as bytes in, bytes out: no file access, so both the Linux and the
// Windows builds can use it.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The value of key in the first section named section (both without regard to ASCII letter case):
// the text after the first '=' of the first line with that key, blanks at both ends and one
// enclosing pair of matching quotes removed. Empty when the section or the key is missing.
std::string FindProfileValue(std::string_view text, std::string_view section, std::string_view key);

// The file's bytes once key in section holds value. A present key keeps its spelling and its
// line's end; a missing key follows the last non-blank line of the section; a missing section is
// added at the end. Every other byte stays as it was.
std::string SetProfileValue(std::string_view text, std::string_view section, std::string_view key,
                            std::string_view value);

}  // namespace platform
