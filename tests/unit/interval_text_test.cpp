// The interval field's text to a number of milliseconds.
#include <gtest/gtest.h>

#include "app/integer_text.h"
#include "tests/unit/interval_cases.h"

namespace {

// Every row of the shared case table goes through app::ParseInteger, and SCOPED_TRACE names the
// row that fails.
TEST(IntervalText, ConvertsAsTheRotationReadsIt) {
  for (const auto& row : interval_cases::kIntervalCases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(app::ParseInteger(row.text), row.value) << "text: '" << row.text << "'";
  }
}

TEST(IntervalText, InvalidTextRaisesTheConversionMessage) {
  try {
    // StrToInt must throw ui::Exception, so reaching FAIL means it returned. The message carries
    // no closing period.
    app::StrToInt("abc");
    FAIL() << "no error raised";
  } catch (const ui::Exception& e) {
    EXPECT_STREQ(e.what(), "'abc' is not a valid integer value");
  }
}

}  // namespace
