// Completion ignores letter case by the system's own rules on Windows (user32 under Wine): the
// table that the Linux build runs with Unicode's case folding.
#include <gtest/gtest.h>

#include "tests/unit/completion_cases.h"

namespace {

TEST(Win32CompletionCaseTest, CompletesInAnyLetterCaseOfEveryScript) {
  completion_test::ExpectEveryCaseCompletes();
}

}  // namespace
