// The timer rules: restart on change, period 0 never ticks, refusal raises, and ticks wait
// while an earlier tick's report is open.
#include <gtest/gtest.h>

#include "tests/backend/test_backend.h"
#include "ui/application.h"
#include "ui/exception.h"
#include "ui/form.h"
#include "ui/timer.h"

namespace {

// The timer starts switched off at 3000 ms, and loaded() marks loading as done. ticks records the
// clock time of each tick.
class TimerTest : public ::testing::Test {
 protected:
  TimerTest() {
    timer.onTimer = [this](ui::Component&) { ticks.push_back(backend.now()); };
    timer.setEnabled(false);
    timer.setInterval(3000);
    timer.loaded();
  }

  testing_backend::TestBackend backend;
  ui::Application application{backend};
  ui::Form form{application, "Form"};
  ui::Timer timer{form, "Timer1"};
  std::vector<std::uint64_t> ticks;
};

TEST_F(TimerTest, ChangingThePeriodRestartsTheCountAndTheSameValueDoesNot) {
  timer.setEnabled(true);
  backend.advance(2000);
  // Setting the same 3000 again at 2000 does not restart the count, so the tick still comes at
  // 3000.
  timer.setInterval(3000);
  backend.advance(1000);
  EXPECT_EQ(ticks, (std::vector<std::uint64_t>{3000}));
  backend.advance(1000);
  // 1000 at 4000 restarts the count, giving ticks at 5000 and 6000 before 6500.
  timer.setInterval(1000);
  backend.advance(2500);
  EXPECT_EQ(ticks, (std::vector<std::uint64_t>{3000, 5000, 6000}));
}

TEST_F(TimerTest, SwitchingOffAndOnRestartsTheCount) {
  timer.setEnabled(true);
  backend.advance(2900);
  // Switching off and on at 2900 restarts the count, so the tick comes at 2900 + 3000 = 5900.
  timer.setEnabled(false);
  timer.setEnabled(true);
  backend.advance(2900);
  EXPECT_TRUE(ticks.empty());
  backend.advance(100);
  EXPECT_EQ(ticks, (std::vector<std::uint64_t>{5900}));
}

TEST_F(TimerTest, PeriodZeroStaysEnabledButNeverTicks) {
  timer.setEnabled(true);
  timer.setInterval(0);
  timer.setEnabled(false);
  timer.setEnabled(true);
  // With period 0 the enabled flag stays true, but the timer does not run.
  EXPECT_TRUE(timer.enabled());
  EXPECT_FALSE(timer.running());
  backend.advance(1'000'000);
  EXPECT_TRUE(ticks.empty());
}

TEST_F(TimerTest, LongestPeriodIsPassedUnchanged) {
  timer.setEnabled(true);
  timer.setInterval(4294967295u);
  // The period is used unchanged: no tick one millisecond short of 4294967295, one tick at it.
  backend.advance(4294967294ull);
  EXPECT_TRUE(ticks.empty());
  backend.advance(1);
  EXPECT_EQ(ticks.size(), 1u);
}

TEST_F(TimerTest, RefusedTimerRaisesAndTicksNoMore) {
  backend.refuseTimers = true;
  try {
    timer.setEnabled(true);
    FAIL() << "no error raised";
  } catch (const ui::Exception& e) {
    // The refusal keeps the enabled flag true. Lifting the refusal later does not start the timer,
    // so nothing ticks.
    EXPECT_STREQ(e.what(), "Not enough timers available");
  }
  EXPECT_TRUE(timer.enabled());
  backend.refuseTimers = false;
  backend.advance(10000);
  EXPECT_TRUE(ticks.empty());
}

TEST_F(TimerTest, TicksDuringAnOpenReportWaitAtMostOne) {
  int handled = 0;
  timer.onTimer = [&](ui::Component&) {
    ++handled;
    // The thrown exception ends up as a report box with a period added.
    throw ui::Exception("'abc' is not a valid integer value");
  };
  timer.setEnabled(true);
  backend.onModal = [&](const ui::MessageBoxRequest&) {
    // The user leaves the first report open for ten periods.
    if (backend.boxes.size() == 1) {
      // Ten periods pass while the first box is open, yet only one waiting tick runs after it
      // closes.
      backend.advance(30000);
    }
  };
  backend.advance(3000);
  // The first tick, then the one that waited; never two boxes at once.
  EXPECT_EQ(handled, 2);
  EXPECT_EQ(backend.boxes.size(), 2u);
  EXPECT_EQ(backend.boxes[0].text, "'abc' is not a valid integer value.");
}

TEST(TimerLoading, AnEnabledTimerStartsOnlyWhenLoadingIsDone) {
  testing_backend::TestBackend backend;
  ui::Application application{backend};
  ui::Form form{application, "Form"};
  ui::Timer timer{form, "Timer2"};
  int ticks = 0;
  // setEnabled is never called here, so the timer relies on being on by default. Before loaded()
  // even 100 ms gives no tick.
  timer.onTimer = [&](ui::Component&) { ++ticks; };
  timer.setInterval(50);
  backend.advance(100);
  EXPECT_EQ(ticks, 0);
  timer.loaded();
  backend.advance(50);
  EXPECT_EQ(ticks, 1);
}

}  // namespace
