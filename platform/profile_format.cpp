#include "platform/profile_format.h"

#include <cstddef>
#include <optional>

#include "text/ascii_case.h"

namespace platform {
namespace {

constexpr std::string_view kNewLine = "\r\n";

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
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

// One line of the file: its text, and the end that follows it ("\r\n", "\n", or nothing on a last
// line without one).
struct Line {
  std::size_t start;
  std::string_view body;
  std::string_view end;
  std::size_t next() const { return start + body.size() + end.size(); }
};

Line LineAt(std::string_view text, std::size_t start) {
  const std::size_t feed = text.find('\n', start);
  if (feed == std::string_view::npos) {
    return {start, text.substr(start), {}};
  }
  std::size_t bodyEnd = feed;
  if (bodyEnd > start && text[bodyEnd - 1] == '\r') {
    --bodyEnd;
  }
  return {start, text.substr(start, bodyEnd - start), text.substr(bodyEnd, feed + 1 - bodyEnd)};
}

// The name of a "[name]" line (blanks around the brackets allowed), or nothing for other lines.
std::optional<std::string_view> SectionName(std::string_view body) {
  body = TrimBlanks(body);
  const std::size_t close = body.rfind(']');
  if (body.empty() || body.front() != '[' || close == std::string_view::npos) {
    return std::nullopt;
  }
  return body.substr(1, close - 1);
}

struct Entry {
  std::string_view key;
  std::string_view rawValue;
};

// The key and the value of a "key=value" line, or nothing for a line without '='.
std::optional<Entry> EntryOf(std::string_view body) {
  const std::size_t equals = body.find('=');
  if (equals == std::string_view::npos) {
    return std::nullopt;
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
  for (std::size_t at = 0; at < text.size();) {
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
  const auto header = SectionHeader(text, section);
  if (!header) {
    return {};
  }
  std::string value;
  ForEachSectionLine(text, *header, [&](const Line& line) {
    const auto entry = EntryOf(line.body);
    if (entry && text::EqualIgnoringAsciiCase(entry->key, key)) {
      value = Unquoted(entry->rawValue);
      return false;
    }
    return true;
  });
  return value;
}

std::string SetProfileValue(std::string_view text, std::string_view section, std::string_view key,
                            std::string_view value) {
  std::string result;
  const auto header = SectionHeader(text, section);
  if (!header) {
    result.reserve(text.size() + section.size() + key.size() + value.size() + 10);
    result.append(text);
    if (!text.empty() && text.back() != '\n') {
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
