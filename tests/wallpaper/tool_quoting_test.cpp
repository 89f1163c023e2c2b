/*
 * Checks the helpers that turn a file path into text for desktop tools. Table tests cover a file
 * URI, a GVariant string literal, a JavaScript string literal and a sway path word. One further
 * test has the real gsettings store a literal and print it back. Each row carries a name that
 * SCOPED_TRACE reports when that row fails.
 */
#include "platform/posix/wallpaper/tool_quoting.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "platform/posix/child_process.h"
#include "tests/backend/posix/scoped_environment.h"
#include "tests/backend/temp_folder.h"

namespace platform::wallpaper {
namespace {

// One row: a case name for the trace, the input text and the exact output expected.
struct QuotingCase {
  const char* name;
  std::string text;
  std::string expected;
};

TEST(ToolQuoting, FileUriEncodesEveryByteOutsideTheSafeSet) {
  // Letters, slash and the marks - _ . ~ pass through. Every other byte becomes % and two
  // uppercase hex digits, and multibyte UTF-8 is encoded byte by byte, e.g. the bytes C3 A7 become
  // %C3%A7.
  const QuotingCase rows[] = {
      {"plain", "/home/ana/Fotos/mar.bmp", "file:///home/ana/Fotos/mar.bmp"},
      {"unreserved marks kept", "/a-b_c.d~e", "file:///a-b_c.d~e"},
      {"blank and quotes", "/a b'c\"d", "file:///a%20b%27c%22d"},
      {"URI syntax characters", "/x%y#z?w&v+u", "file:///x%25y%23z%3Fw%26v%2Bu"},
      {"shell characters", "/$HOME`id`\\;", "file:///%24HOME%60id%60%5C%3B"},
      {"control characters", "/a\nb\tc", "file:///a%0Ab%09c"},
      {"UTF-8 bytes one by one", "/\xc3\xa7\xc3\xa3o", "file:///%C3%A7%C3%A3o"},
  };
  for (const QuotingCase& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(FileUri(row.text), row.expected);
  }
}

TEST(ToolQuoting, GVariantLiteralEscapesWhatEndsOrBendsIt) {
  const QuotingCase rows[] = {
      {"plain", "/a b.bmp", "'/a b.bmp'"},
      {"single quote", "/it's", "'/it\\'s'"},
      {"double quote needs nothing", "/\"x\"", "'/\"x\"'"},
      {"backslash", "/a\\b", "'/a\\\\b'"},
      {"newline and tab", "/a\nb\tc", "'/a\\u000ab\\u0009c'"},
      {"non-ASCII kept", "/\xc3\xa7", "'/\xc3\xa7'"},
  };
  for (const QuotingCase& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(GVariantStringLiteral(row.text), row.expected);
  }
}

TEST(ToolQuoting, JavaScriptLiteralEscapesWhatEndsOrBendsIt) {
  const QuotingCase rows[] = {
      {"plain", "file:///a.bmp", "\"file:///a.bmp\""},
      {"double quote", "a\"); evil(\"", "\"a\\\"); evil(\\\"\""},
      {"single quote needs nothing", "it's", "\"it's\""},
      {"backslash", "a\\b", "\"a\\\\b\""},
      {"line ends", "a\nb\rc", "\"a\\u000ab\\u000dc\""},
      {"Unicode line and paragraph separators", "a\xe2\x80\xa8z\xe2\x80\xa9",
       "\"a\\u2028z\\u2029\""},
      {"other non-ASCII kept", "\xc3\xa7\xe2\x80\xa6", "\"\xc3\xa7\xe2\x80\xa6\""},
  };
  for (const QuotingCase& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(JavaScriptStringLiteral(row.text), row.expected);
  }
}

TEST(ToolQuoting, SwayWordQuotesForSwayAndForWordExpansion) {
  struct SwayCase {
    const char* name;
    std::string path;
    std::optional<std::string> expected;
  };
  // A path is wrapped in single quotes inside double quotes. A path holding a quote of either
  // kind, a backslash, a dollar or a newline yields nullopt instead of a word.
  const SwayCase rows[] = {
      {"plain", "/a.bmp", "\"'/a.bmp'\""},
      {"blanks and command separators", "/a b;c,d", "\"'/a b;c,d'\""},
      {"backquote and glob characters", "/`id`*?[x]~", "\"'/`id`*?[x]~'\""},
      {"single quote refused", "/it's", std::nullopt},
      {"double quote refused", "/\"", std::nullopt},
      {"backslash refused", "/a\\b", std::nullopt},
      {"dollar refused", "/$HOME", std::nullopt},
      {"newline refused", "/a\nb", std::nullopt},
  };
  for (const SwayCase& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(SwayPathWord(row.path), row.expected);
  }
}

// The literal is only right if gsettings itself reads it back as the same text: store it with
// the real tool in a settings file of the test's own and read it back.
TEST(ToolQuoting, RealGsettingsReadsTheLiteralAsTheSameText) {
  // Every gsettings run is time-limited, so a hanging tool fails the test rather than stalling it.
  constexpr std::chrono::seconds kLimit(20);
  testing_backend::TempFolder config;
  testing_backend::ScopedEnvironment environment;
  // The keyfile backend with a private XDG_CONFIG_HOME keeps the stored value inside the test's
  // own folder.
  environment.set("GSETTINGS_BACKEND", "keyfile");
  environment.set("XDG_CONFIG_HOME", config.path());
  // Listing the schema's keys succeeds only when both the tool and the schema are there, so a
  // failure here skips the test instead of failing it.
  if (!RunWithTimeLimit({"gsettings", "list-keys", "org.gnome.desktop.background"}, kLimit)) {
    GTEST_SKIP() << "gsettings or the GNOME background schema is not installed";
  }
  // The text mixes blanks, both quotes, a dollar, backquotes, a backslash, a semicolon and a
  // newline in one path.
  const std::string text = "/a b 'q' \"d\" $HOME `id` \\ ;x\ny.bmp";

  ASSERT_TRUE(RunWithTimeLimit({"gsettings", "set", "org.gnome.desktop.background", "picture-uri",
                                GVariantStringLiteral(text)},
                               kLimit));
  std::string printed;
  ASSERT_TRUE(RunWithTimeLimit({"gsettings", "get", "org.gnome.desktop.background", "picture-uri"},
                               kLimit, &printed));
  // gsettings prints the value back as GVariant text of its own choosing.
  EXPECT_EQ(printed, "\"/a b 'q' \\\"d\\\" $HOME `id` \\\\ ;x\\ny.bmp\"\n");
}

}  // namespace
}  // namespace platform::wallpaper
