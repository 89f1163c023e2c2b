// The settings file's format under arbitrary files and names. The input gives, in order, the
// section, key and value to store, a second section and key to look up, and then the file:
// each name ends at a backslash followed by another character, "\\" standing for one backslash
// (FuzzedDataProvider's strings), so a seed reads "Timer\ Value\ 5000\ AutoStart\ Status\ " and
// the file after it.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "platform/profile_format.h"
#include "text/ascii_case.h"

namespace {

using platform::FindProfileValue;
using platform::SetProfileValue;

constexpr std::string_view kBlanks = " \t\n\v\f\r\x1a";

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(kBlanks) + 1 - first);
}

bool HasLineEnd(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

// A section and key the file can hold on a line of their own: what the program passes.
bool UsableNames(std::string_view section, std::string_view key) {
  return !Trimmed(section).empty() && !Trimmed(key).empty() && !HasLineEnd(section) &&
         !HasLineEnd(key) && key.find('=') == std::string_view::npos &&
         !Trimmed(key).starts_with('[');
}

// A value that a read gives back unchanged: a read drops blanks around it and one pair of
// enclosing quotes, and a line end would end it.
bool ReadsBackAsItIs(std::string_view value) {
  const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                      value.back() == value.front();
  return !HasLineEnd(value) && Trimmed(value) == value && !quoted;
}

bool SameEntry(std::string_view section, std::string_view key, std::string_view otherSection,
               std::string_view otherKey) {
  return text::EqualIgnoringAsciiCase(Trimmed(section), Trimmed(otherSection)) &&
         text::EqualIgnoringAsciiCase(Trimmed(key), Trimmed(otherKey));
}

[[noreturn]] void Fail(const char* what, const std::string& before, const std::string& after) {
  std::fprintf(stderr,
               "profile_format_fuzz: %s\n-- before (%zu bytes)\n%s\n-- after (%zu bytes)\n%s\n",
               what, before.size(), before.c_str(), after.size(), after.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string section = input.ConsumeRandomLengthString();
  const std::string key = input.ConsumeRandomLengthString();
  const std::string value = input.ConsumeRandomLengthString();
  const std::string otherSection = input.ConsumeRandomLengthString();
  const std::string otherKey = input.ConsumeRandomLengthString();
  const std::string before = input.ConsumeRemainingBytesAsString();

  // The input's own second entry, and the program's three.
  const std::pair<std::string_view, std::string_view> others[] = {
      {otherSection, otherKey},
      {"AutoStart", "Status"},
      {"Timer", "Value"},
      {"IniciarWindows", "Status"},
  };
  std::string othersBefore[std::size(others)];
  for (std::size_t i = 0; i < std::size(others); ++i) {
    othersBefore[i] = FindProfileValue(before, others[i].first, others[i].second);
  }
  // Any bytes at all: neither operation may fault, whatever the names.
  const std::string after = SetProfileValue(before, section, key, value);
  if (!UsableNames(section, key) || HasLineEnd(value)) {
    return 0;
  }

  if (ReadsBackAsItIs(value) && FindProfileValue(after, section, key) != value) {
    Fail("the stored value does not read back", before, after);
  }
  for (std::size_t i = 0; i < std::size(others); ++i) {
    const auto& [otherSection, otherKey] = others[i];
    if (!SameEntry(section, key, otherSection, otherKey) &&
        FindProfileValue(after, otherSection, otherKey) != othersBefore[i]) {
      Fail("another entry reads differently after the store", before, after);
    }
  }
  if (SetProfileValue(after, section, key, value) != after) {
    Fail("storing the same value again changed the file", before, after);
  }
  return 0;
}
