// The shared table of initialization-file cases, run here through both implementations: the
// system's GetPrivateProfileStringA / WritePrivateProfileStringA (Wine's kernel32) behind
// Win32ProfileFile, and the portable format that the Linux build uses. The rows give the file's
// bytes; Win32ProfileFile speaks UTF-8 and the file holds the system code page, so the rows'
// sections, keys and values reach it in their UTF-8 form.
#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "platform/profile_format.h"
#include "platform/win32/profile_file_win32.h"
#include "tests/backend/temp_folder.h"
#include "tests/platform/profile_cases.h"
#include "text/ansi_text.h"

namespace {

using profile_cases::ReadCase;
using profile_cases::WriteCase;
using testing_backend::TempFolder;
using text::ExactAnsi;
using text::FromAnsi;

std::string caseName(const char* name) {
  return name;
}

// Whether a row's bytes are text in the system code page: some rows hold single bytes of code
// page 1252 that a code page of two-byte letters reads as half a letter.
bool IsCodePageText(const char* bytes) {
  return bytes == nullptr || ExactAnsi(FromAnsi(bytes)) == std::string(bytes);
}

class SystemProfileTest {
 protected:
  std::string settingsPath() const { return folder.path() + "Config.wlp"; }

  TempFolder folder;
  platform::Win32ProfileFile profile;
};

std::string_view trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\n\v\f\r\x1a";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(kBlanks) + 1 - first);
}

// Every (section, key) that a file's lines name, as a reader would look them up.
std::set<std::pair<std::string, std::string>> entriesNamedIn(std::string_view text) {
  std::set<std::pair<std::string, std::string>> entries;
  std::string section;
  if (text.starts_with("\xef\xbb\xbf")) {
    text.remove_prefix(3);
  }
  while (!text.empty()) {
    const std::size_t end = text.find_first_of("\r\n");
    const std::string_view line = trimmed(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    const std::size_t close = line.rfind(']');
    if (line.starts_with('[') && close != std::string_view::npos && close > 0) {
      section = trimmed(line.substr(1, close - 1));
    } else if (!line.empty()) {
      entries.emplace(section, trimmed(line.substr(0, line.find('='))));
    }
  }
  return entries;
}

class SystemReadCaseTest : public ::testing::TestWithParam<ReadCase>,
                           protected SystemProfileTest {};

TEST_P(SystemReadCaseTest, FindsTheValue) {
  const ReadCase& row = GetParam();
  if (!IsCodePageText(row.content)) {
    GTEST_SKIP() << "the row's bytes are no text in code page " << GetACP();
  }
  if (row.content != nullptr) {
    folder.write("Config.wlp", row.content);
  }
  EXPECT_EQ(profile.read(settingsPath(), FromAnsi(row.section), FromAnsi(row.key)),
            FromAnsi(row.expected));
  EXPECT_EQ(folder.read("Config.wlp"), row.content ? row.content : "");
}

INSTANTIATE_TEST_SUITE_P(Table, SystemReadCaseTest, ::testing::ValuesIn(profile_cases::ReadCases()),
                         [](const auto& info) { return caseName(info.param.name); });

class SystemWriteCaseTest : public ::testing::TestWithParam<WriteCase>,
                            protected SystemProfileTest {};

TEST_P(SystemWriteCaseTest, ProducesTheFile) {
  const WriteCase& row = GetParam();
  if (!IsCodePageText(row.before) || !IsCodePageText(row.value)) {
    GTEST_SKIP() << "the row's bytes are no text in code page " << GetACP();
  }
  if (row.before != nullptr) {
    folder.write("Config.wlp", row.before);
  }
  const std::string value = FromAnsi(row.value);
  ASSERT_TRUE(profile.write(settingsPath(), FromAnsi(row.section), FromAnsi(row.key), value));
  EXPECT_EQ(profile.read(settingsPath(), FromAnsi(row.section), FromAnsi(row.key)), value);

  if (!row.inPlaceLayout) {
    EXPECT_EQ(folder.read("Config.wlp"), row.after);
    return;
  }
  SCOPED_TRACE(
      "the expected bytes follow our rule of rewriting only the key's line; the system rewrites "
      "the whole file in its own tidy layout, so only the values read back are compared");
  const std::string expectedPath = folder.write("Expected.wlp", row.after);
  auto entries = entriesNamedIn(row.after);
  entries.merge(entriesNamedIn(row.before ? row.before : ""));
  for (const auto& [section, key] : entries) {
    SCOPED_TRACE("[" + section + "] " + key);
    EXPECT_EQ(profile.read(settingsPath(), FromAnsi(section), FromAnsi(key)),
              profile.read(expectedPath, FromAnsi(section), FromAnsi(key)));
  }
}

INSTANTIATE_TEST_SUITE_P(Table, SystemWriteCaseTest,
                         ::testing::ValuesIn(profile_cases::WriteCases()),
                         [](const auto& info) { return caseName(info.param.name); });

// The portable format in the Windows build: the same rows, always to the byte.
class FormatReadCaseTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(FormatReadCaseTest, FindsTheValue) {
  const ReadCase& row = GetParam();
  EXPECT_EQ(platform::FindProfileValue(row.content ? row.content : "", row.section, row.key),
            row.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, FormatReadCaseTest, ::testing::ValuesIn(profile_cases::ReadCases()),
                         [](const auto& info) { return caseName(info.param.name); });

class FormatWriteCaseTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(FormatWriteCaseTest, ProducesTheFile) {
  const WriteCase& row = GetParam();
  EXPECT_EQ(
      platform::SetProfileValue(row.before ? row.before : "", row.section, row.key, row.value),
      row.after);
}

INSTANTIATE_TEST_SUITE_P(Table, FormatWriteCaseTest,
                         ::testing::ValuesIn(profile_cases::WriteCases()),
                         [](const auto& info) { return caseName(info.param.name); });

}  // namespace
