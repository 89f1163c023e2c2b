#include "platform/posix/wallpaper/tool_quoting.h"

#include <cstdio>
#include <string_view>

namespace platform::wallpaper {

namespace {

bool IsControl(unsigned char c) {
  return c < 0x20 || c == 0x7f;
}

// "\u00XX": understood by both the GVariant text parser and JavaScript.
void AppendUnicodeEscape(std::string& out, unsigned char c) {
  char escape[8];
  std::snprintf(escape, sizeof escape, "\\u%04x", c);
  out += escape;
}

// text between quotes, with the quote and the backslash escaped by a backslash and control
// characters as "\u00XX". U+2028 and U+2029 end a line inside a string literal in older
// JavaScript engines, so JavaScript wants them escaped too.
std::string EscapedLiteral(const std::string& text, char quote, bool escapeLineSeparators) {
  static constexpr std::string_view kLineSeparator = "\xe2\x80\xa8";
  static constexpr std::string_view kParagraphSeparator = "\xe2\x80\xa9";
  std::string literal(1, quote);
  const std::string_view rest = text;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const unsigned char c = rest[i];
    const std::string_view next3 = rest.substr(i, 3);
    if (escapeLineSeparators && (next3 == kLineSeparator || next3 == kParagraphSeparator)) {
      literal += next3 == kLineSeparator ? "\\u2028" : "\\u2029";
      i += 2;
    } else if (c == static_cast<unsigned char>(quote) || c == '\\') {
      literal += '\\';
      literal += static_cast<char>(c);
    } else if (IsControl(c)) {
      AppendUnicodeEscape(literal, c);
    } else {
      literal += static_cast<char>(c);
    }
  }
  literal += quote;
  return literal;
}

}  // namespace

std::string FileUri(const std::string& absolutePath) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file://";
  for (const unsigned char c : absolutePath) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 0x0f];
    }
  }
  return uri;
}

std::string GVariantStringLiteral(const std::string& text) {
  return EscapedLiteral(text, '\'', false);
}

std::string JavaScriptStringLiteral(const std::string& text) {
  return EscapedLiteral(text, '"', true);
}

std::optional<std::string> SwayPathWord(const std::string& path) {
  // swaymsg joins its arguments into one command line. sway splits it at ';' and ',' outside
  // quotes, strips one level of quotes, replaces $variables, undoes backslash escapes, and the
  // "bg" subcommand then expands the path once more as shell words (wordexp). A single-quoted
  // shell word inside a double-quoted sway word survives all of that, as long as the path holds
  // none of the characters those steps give a meaning to even inside quotes.
  for (const unsigned char c : path) {
    if (c == '\'' || c == '"' || c == '\\' || c == '$' || IsControl(c)) {
      return std::nullopt;
    }
  }
  return "\"'" + path + "'\"";
}

}  // namespace platform::wallpaper
