// The initialization-file format as bytes in, bytes out: no file access, so both the Linux and the
// Windows builds can use it.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Lines end in CR LF, LF or CR alone; a UTF-8 byte-order mark in front is skipped. Names are
// matched without regard to ASCII letter case, blanks around them dropped, both those passed in
// and those in the file ("[ name ]" names the section "name").

// The value of key in the first section named section: the text after the first '=' of the first
// line with that key, blanks at both ends and one enclosing pair of matching quotes removed. Empty
// when the section or the key is missing, or when the key's first line has no '='.
std::string FindProfileValue(std::string_view text, std::string_view section, std::string_view key);

// The file's bytes once key in section holds value. A present key keeps its spelling and its
// line's end; a missing key follows the last non-blank line of the section; a missing section is
// added at the end. Every other byte stays as it was.
std::string SetProfileValue(std::string_view text, std::string_view section, std::string_view key,
                            std::string_view value);

}  // namespace platform
