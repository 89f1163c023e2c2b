#include "platform/posix/desktop_entry.h"

namespace platform {
namespace {

// Whether text is well-formed UTF-8: no stray or missing continuation bytes, no overlong forms,
// no surrogates, nothing past U+10FFFF.
bool IsUtf8(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    int length = 0;
    char32_t code = 0;
    char32_t least = 0;
    if (byte < 0x80) {
      ++i;
      continue;
    } else if ((byte & 0xe0) == 0xc0) {
      length = 2, code = byte & 0x1f, least = 0x80;
    } else if ((byte & 0xf0) == 0xe0) {
      length = 3, code = byte & 0x0f, least = 0x800;
    } else if ((byte & 0xf8) == 0xf0) {
      length = 4, code = byte & 0x07, least = 0x10000;
    } else {
      return false;
    }
    if (i + static_cast<std::size_t>(length) > text.size()) {
      return false;
    }
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xc0) != 0x80) {
        return false;
      }
      code = code << 6 | (next & 0x3f);
    }
    if (code < least || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) {
      return false;
    }
    i += static_cast<std::size_t>(length);
  }
  return true;
}

// systemd's unit parser takes no executable name that holds a quote or a backslash ("Executable
// name contains special characters"), and its generator passes '$' and '`' on as escapes the
// parser does not know, which leave a backslash behind; GLib reads '%' in the unexpanded path as a
// field code. Control characters and text that is not UTF-8 no reader takes whole.
bool RunsAsWritten(const std::string& program) {
  for (char c : program) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f || c == '%' || c == '\\' || c == '"' || c == '\'' || c == '$' ||
        c == '`') {
      return false;
    }
  }
  return IsUtf8(program);
}

}  // namespace

std::optional<std::string> ExecValueFor(const std::string& program) {
  if (!RunsAsWritten(program)) {
    return std::nullopt;
  }
  // Quoted for the blanks and the shell's characters; nothing left in it needs an escape.
  return '"' + program + '"';
}

}  // namespace platform
