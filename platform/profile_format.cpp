#include "platform/profile_format.h"

#include <cstddef>
#include <optional>

#include "text/ascii_case.h"

namespace platform {
namespace {

constexpr std::string_view kNewLine = "\r\n";
constexpr std::string_view kUtf8ByteOrderMark = "\xef\xbb\xbf";

// What the Windows functions drop around names and values: the C white space, and the end-of-file
// mark (Ctrl+Z) that old editors leave behind.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == '\x1a';
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && IsBlank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

// Where the lines start: after a UTF-8 byte-order mark, which an editor may have put in front.
std::size_t FirstLineStart(std::string_view text) {
  return text.starts_with(kUtf8ByteOrderMark) ? kUtf8ByteOrderMark.size() : 0;
}

// One line of the file: its text, and the end that follows it ("\r\n", "\n", "\r", or nothing
// on a last line without one).
struct Line {
  std::size_t start;
  std::string_view body;
  std::string_view end;
  std::size_t next() const { return start + body.size() + end.size(); }
};

Line LineAt(std::string_view text, std::size_t start) {
  const std::size_t bodyEnd = text.find_first_of("\r\n", start);
  if (bodyEnd == std::string_view::npos) {
    return {start, text.substr(start), {}};
  }
  const bool crLf = text.compare(bodyEnd, kNewLine.size(), kNewLine) == 0;
  return {start, text.substr(start, bodyEnd - start), text.substr(bodyEnd, crLf ? 2 : 1)};
}

// The name of a "[name]" line, or nothing for other lines. The name runs to the last ']' of the
// line; blanks around the brackets and inside them do not count.
std::optional<std::string_view> SectionName(std::string_view body) {
  body = TrimBlanks(body);
  const std::size_t close = body.rfind(']');
  if (body.empty() || body.front() != '[' || close == std::string_view::npos || close == 0) {
    return std::nullopt;
  }
  return TrimBlanks(body.substr(1, close - 1));
}

struct Entry {
  std::string_view key;
  std::optional<std::string_view> rawValue;  // nothing for a line without '='
};

// The key and the value of a "key=value" line. A non-blank line without '=' names a key without a
// value: it reads as empty, and hides a later line of the same key.
std::optional<Entry> EntryOf(std::string_view body) {
  const std::size_t equals = body.find('=');
  if (equals == std::string_view::npos) {
    const std::string_view key = TrimBlanks(body);
    return key.empty() ? std::nullopt : std::optional<Entry>(Entry{key, std::nullopt});
  }
  return Entry{TrimBlanks(body.substr(0, equals)), body.substr(equals + 1)};
}

std::string_view Unquoted(std::string_view value) {
  value = TrimBlanks(value);
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// The "[name]" line of the first section with the name.
std::optional<Line> SectionHeader(std::string_view text, std::string_view section) {
  for (std::size_t at = FirstLineStart(text); at < text.size();) {
    const Line line = LineAt(text, at);
    const auto name = SectionName(line.body);
    if (name && text::EqualIgnoringAsciiCase(*name, section)) {
      return line;
    }
    at = line.next();
  }
  return std::nullopt;
}

// Calls visit with each line of the section whose "[name]" line is header, up to the next
// section; visit returns false to stop early.
template <typename Visit>
void ForEachSectionLine(std::string_view text, const Line& header, Visit visit) {
  for (std::size_t at = header.next(); at < text.size();) {
    const Line line = LineAt(text, at);
    if (SectionName(line.body) || !visit(line)) {
      return;
    }
    at = line.next();
  }
}

}  // namespace

std::string FindProfileValue(std::string_view text, std::string_view section,
                             std::string_view key) {
  section = TrimBlanks(section);
  key = TrimBlanks(key);
  const auto header = SectionHeader(text, section);
  if (!header) {
    return {};
  }
  std::string value;
  ForEachSectionLine(text, *header, [&](const Line& line) {
    const auto entry = EntryOf(line.body);
    if (entry && text::EqualIgnoringAsciiCase(entry->key, key)) {
      value = entry->rawValue ? Unquoted(*entry->rawValue) : std::string_view();
      return false;
    }
    return true;
  });
  return value;
}

std::string SetProfileValue(std::string_view text, std::string_view section, std::string_view key,
                            std::string_view value) {
  section = TrimBlanks(section);
  key = TrimBlanks(key);
  std::string result;
  const auto header = SectionHeader(text, section);
  if (!header) {
    result.reserve(text.size() + section.size() + key.size() + value.size() + 10);
    result.append(text);
    if (text.size() > FirstLineStart(text) && text.back() != '\n' && text.back() != '\r') {
      result.append(kNewLine);
    }
    result.append("[").append(section).append("]").append(kNewLine);
    result.append(key).append("=").append(value).append(kNewLine);
    return result;
  }

  // The new key goes after the last non-blank line of the section, its "[name]" line at least.
  std::size_t insertAt = header->next();
  bool insertAfterUnendedLine = header->end.empty();
  std::optional<Line> keyLine;
  ForEachSectionLine(text, *header, [&](const Line& line) {
    const auto entry = EntryOf(line.body);
    if (entry && text::EqualIgnoringAsciiCase(entry->key, key)) {
      keyLine = line;
      return false;
    }
    if (!TrimBlanks(line.body).empty()) {
      insertAt = line.next();
      insertAfterUnendedLine = line.end.empty();
    }
    return true;
  });
  if (keyLine) {
    result.reserve(text.size() + value.size());
    result.append(text.substr(0, keyLine->start));
    result.append(EntryOf(keyLine->body)->key).append("=").append(value).append(keyLine->end);
    result.append(text.substr(keyLine->next()));
    return result;
  }
  result.reserve(text.size() + key.size() + value.size() + 5);
  result.append(text.substr(0, insertAt));
  if (insertAfterUnendedLine) {
    result.append(kNewLine);
  }
  result.append(key).append("=").append(value).append(kNewLine);
  result.append(text.substr(insertAt));
  return result;
}

}  // namespace platform
