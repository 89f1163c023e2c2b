// Names beyond ASCII for the tests of the text boundary, and the system's own conversions that
// check it from outside: UTF-16 for the W calls, and the code page as WideCharToMultiByte makes
// it from UTF-16.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velmora_test {

// UTF-8 to UTF-16 and back, whatever the system code page.
std::wstring Wide(const std::string& utf8);
std::string Utf8(const std::wstring& wide);

// The text in the system code page, or nothing when the page lacks one of its characters.
std::optional<std::string> InSystemCodePage(const std::string& utf8);
// The text as an ANSI call would get it from a careless conversion: the system's default
// character ("?") for each one the code page lacks.
std::string ShownInSystemCodePage(const std::string& utf8);

// File names with letters beyond ASCII from several scripts (Portuguese, French, German, Greek,
// Russian, Japanese, "富士山.bmp" among them): those the system code page spells. Every code page
// the tests run in spells some of them.
std::vector<std::string> SpellableNames();

// A name no ANSI code page spells; only a system code page of UTF-8 (65001) holds it.
inline const std::string kUnspellableName = "onda \xf0\x9f\x8c\x8a.bmp";
bool SystemCodePageIsUtf8();

// The name without its ".bmp", for a folder named after it.
std::string Stem(const std::string& name);

// Writes content into a file at a UTF-8 path through the W calls; false when it cannot.
bool WriteFileAt(const std::string& path, const std::string& content = "BM");
// The whole content of the file at a UTF-8 path, read through the W calls; nothing when missing.
std::optional<std::string> ReadFileAt(const std::string& path);

}  // namespace velmora_test
