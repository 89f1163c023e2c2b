// Literals that carry a file path unchanged through the text languages the desktop tools read.
// The path is outside input: no character of it may end a literal early or start a command.
#pragma once

#include <optional>
#include <string>

namespace platform::wallpaper {

// "file://" and the absolute path, every byte except letters, digits, "-._~" and "/"
// percent-encoded; the result is plain ASCII.
std::string FileUri(const std::string& absolutePath);

// A GVariant text string literal ('...'), as gsettings parses a value.
std::string GVariantStringLiteral(const std::string& text);

// A JavaScript string literal ("..."), for a script the Plasma shell evaluates.
std::string JavaScriptStringLiteral(const std::string& text);

// The path as one argument word of a sway command, or nothing when the path holds a character
// sway cannot take through all its layers (see the definition).
std::optional<std::string> SwayPathWord(const std::string& path);

}  // namespace platform::wallpaper
