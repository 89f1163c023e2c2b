// The program's texts are UTF-8; the ANSI calls of Windows take the system's code page (CP_ACP).
// The Windows services and the Win32 front end both convert here, at their calls.
// Native types stay in the .cpp file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace platform {

// UTF-8 to the system code page, for texts that are only shown: a character the code page lacks
// becomes "?", never a look-alike.
std::string ToAnsi(const std::string& utf8);
// UTF-8 to the system code page, for texts that name something (a path, a key, a value): nothing
// when the code page lacks a character or the UTF-8 is malformed, as no ANSI call can then
// reach what the text names.
std::optional<std::string> ExactAnsi(const std::string& utf8);
// The system code page to UTF-8; every code-page text has its UTF-8 form, which ExactAnsi takes
// back to the same bytes.
std::string FromAnsi(const std::string& ansi);

// A byte offset into a UTF-8 text, as a byte offset into its code-page form.
std::size_t AnsiOffset(const std::string& utf8, std::size_t utf8Offset);
// A byte offset into a code-page text, as a byte offset into its UTF-8 form.
std::size_t Utf8Offset(const std::string& ansi, std::size_t ansiOffset);

}  // namespace platform
