// The program's texts are UTF-8; the ANSI calls of Windows take the system's code page (CP_ACP).
// The Windows services convert here, at their calls: a text that names something (a path, a key,
// a value) reaches the call exactly or not at all. Windows only; native types stay in the .cpp.
#pragma once

#include <optional>
#include <string>

namespace text {

// UTF-8 to the system code page: nothing when the code page lacks a character or the UTF-8 is
// malformed, as no ANSI call can then reach what the text names. Never a look-alike or a "?".
std::optional<std::string> ExactAnsi(const std::string& utf8);
// The system code page to UTF-8; every code-page text has its UTF-8 form, which ExactAnsi takes
// back to the same bytes.
std::string FromAnsi(const std::string& ansi);

}  // namespace text
