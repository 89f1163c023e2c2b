// The toolkit's texts are UTF-8; the ANSI window calls take the Western code page 1252.
// Native toolkit types stay in the .cpp files.
#pragma once

#include <cstddef>
#include <string>

namespace ui::win32 {

// UTF-8 to code page 1252; a character the code page lacks becomes "?".
std::string ToAnsi(const std::string& utf8);
// Code page 1252 to UTF-8.
std::string FromAnsi(const std::string& ansi);

// A byte offset into a UTF-8 text, as a character offset into its code-page-1252 form.
std::size_t AnsiOffset(const std::string& utf8, std::size_t utf8Offset);
// A character offset into a code-page-1252 text, as a byte offset into its UTF-8 form.
std::size_t Utf8Offset(const std::string& ansi, std::size_t ansiOffset);

}  // namespace ui::win32
