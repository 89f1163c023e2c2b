// The program's texts are UTF-8; the windows of the Win32 front end hold UTF-16 (the W calls),
// whatever the system's code page. Windows only; native types stay in the .cpp file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace text {

// UTF-8 as UTF-16; a malformed sequence becomes U+FFFD, so shown text is never cut short.
std::wstring Wide(const std::string& utf8);
// UTF-8 as UTF-16; nothing when the UTF-8 is malformed.
std::optional<std::wstring> ExactWide(const std::string& utf8);
// Text in the given Windows code page as UTF-16.
std::wstring WidenFrom(const std::string& bytes, unsigned codePage);
// UTF-16 as UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf8(const std::wstring& wide);

// A byte offset into a UTF-8 text, as an offset in UTF-16 units into its wide form.
std::size_t WideOffset(const std::string& utf8, std::size_t utf8Offset);
// An offset in UTF-16 units into a wide text, as a byte offset into its UTF-8 form.
std::size_t Utf8Offset(const std::wstring& wide, std::size_t wideOffset);

}  // namespace text
