// The automatic change: the order it walks the list, what it applies, and its interval.
#include <gtest/gtest.h>

#include "tests/backend/posix/program_harness.h"

namespace {

using testing_backend::ProgramHarness;

class RotationTest : public ::testing::Test {
 protected:
  // The images become the folder's list, and the settings turn the automatic change on with a 3000
  // ms interval, so Timer1 runs from the show step. The subclasses below pass their own image
  // lists.
  explicit RotationTest(std::vector<std::string> images = {"one.bmp", "two.bmp", "three.bmp"}) {
    for (const auto& name : images) {
      h.folder_.write(name);
    }
    h.writeSettings("[AutoStart]\r\nStatus=start\r\n[Timer]\r\nValue=3000\r\n");
  }

  // The names applied so far, without the folder.
  std::vector<std::string> applied() const {
    std::vector<std::string> names;
    for (const auto& path : h.wallpaper.applied) {
      // Each applied path is cut at the folder's length. When nothing follows the folder, as in
      // the no-image case, the result is an empty name.
      names.push_back(path.substr(h.folder().size()));
    }
    return names;
  }

  ProgramHarness h;
};

TEST_F(RotationTest, WalksTheListAndWrapsToTheFirstInTheSameTick) {
  h.start();
  // There are four periods, so four changes. The list sorts as one, three, two, and index 0 is
  // selected at show. The ticks move to 1 (three) and then 2 (two), wrap to 0 (one) within a
  // single tick, and then move to 1 (three).
  h.backend.advance(3000 * 4);
  // Sorted: one, three, two; the first is selected at show.
  EXPECT_EQ(applied(), (std::vector<std::string>{"three.bmp", "two.bmp", "one.bmp", "three.bmp"}));
}

TEST_F(RotationTest, ContinuesFromAHandSelectionOrFromNothingSelected) {
  h.start();
  // Index 2 is two.bmp, so the next tick wraps and applies one.bmp.
  h.form().ComboBox1.userPick(2);
  h.backend.advance(3000);
  // After this edit nothing is selected, and the following tick starts again from index 0, as the
  // itemIndex check confirms.
  h.form().ComboBox1.userBackspace(3, 0);
  h.backend.advance(3000);
  EXPECT_EQ(applied(), (std::vector<std::string>{"one.bmp", "one.bmp"}));
  EXPECT_EQ(h.form().ComboBox1.itemIndex(), 0);
}

TEST_F(RotationTest, ATypedTextThatNamesTheFirstEntryStaysThere) {
  h.start();
  // The typed text equals the first entry's name, and the tick applies that entry, not the second.
  h.form().ComboBox1.userEdit("one.bmp", 7);
  h.backend.advance(3000);
  EXPECT_EQ(applied(), (std::vector<std::string>{"one.bmp"}));
}

class OneImageRotation : public RotationTest {
 protected:
  OneImageRotation() : RotationTest({"only.bmp"}) {}
};

TEST_F(OneImageRotation, AppliesItAgainEveryTick) {
  h.start();
  // 9000 ms is three periods. With a single entry, each tick wraps back to it.
  h.backend.advance(9000);
  EXPECT_EQ(applied(), (std::vector<std::string>{"only.bmp", "only.bmp", "only.bmp"}));
}

class NoImageRotation : public RotationTest {
 protected:
  NoImageRotation() : RotationTest({}) {}
};

TEST_F(NoImageRotation, AppliesTheFolderFollowedByTheText) {
  h.start();
  // With an empty list, the first tick applies the folder alone, which applied() reports as "".
  // The next tick applies the folder followed by the typed text, and no message box appears.
  h.backend.advance(3000);
  h.form().ComboBox1.userEdit("typed.bmp", 9);
  h.backend.advance(3000);
  EXPECT_EQ(applied(), (std::vector<std::string>{"", "typed.bmp"}));
  EXPECT_TRUE(h.boxTexts().empty());
}

TEST_F(RotationTest, AnIntervalEditTakesEffectAfterTheNextTick) {
  h.start();
  h.backend.advance(3000);
  // The new text is read at a tick. The tick at 6000 still uses 3000, and the three ticks at 7000,
  // 8000 and 9000 use 1000, so the total is 5.
  h.form().Edit1.userChange("1000");
  h.backend.advance(2999);
  EXPECT_EQ(h.wallpaper.applied.size(), 1u);
  h.backend.advance(1);
  EXPECT_EQ(h.form().Timer1.interval(), 1000u);
  h.backend.advance(3000);
  EXPECT_EQ(h.wallpaper.applied.size(), 5u);
}

TEST_F(RotationTest, IntervalZeroMakesItsChangeThenStallsUntilTheNextStart) {
  h.start();
  // The tick at 3000 applies once and takes period 0. Turning CheckBox1 off and on does not bring
  // ticks back, and the box stays checked.
  h.form().Edit1.userChange("0");
  h.backend.advance(3000);
  EXPECT_EQ(h.wallpaper.applied.size(), 1u);
  h.form().CheckBox1.userClick();
  h.form().CheckBox1.userClick();
  h.backend.advance(1'000'000);
  EXPECT_EQ(h.wallpaper.applied.size(), 1u);
  EXPECT_TRUE(h.form().CheckBox1.checked());
}

TEST_F(RotationTest, MinusOneBecomesTheLongestPeriod) {
  h.start();
  // "-1" reaches the timer as the largest 32-bit unsigned value.
  h.form().Edit1.userChange("-1");
  h.backend.advance(3000);
  EXPECT_EQ(h.form().Timer1.interval(), 4294967295u);
}

TEST_F(RotationTest, AnInvalidTextReportsEachTickAndChangesNothing) {
  h.start();
  h.form().Edit1.userChange("abc");
  h.backend.advance(3000 * 3);
  // Each of the three ticks shows the conversion message with a period added. The wallpaper,
  // selection, interval and running state stay as they were, which shows the parse fails before
  // the tick changes anything.
  EXPECT_EQ(h.boxTexts(), std::vector<std::string>(3, "'abc' is not a valid integer value."));
  EXPECT_TRUE(h.wallpaper.applied.empty());
  EXPECT_EQ(h.form().ComboBox1.itemIndex(), 0);
  EXPECT_EQ(h.form().Timer1.interval(), 3000u);
  EXPECT_TRUE(h.form().Timer1.running());
}

TEST_F(RotationTest, ReportsDoNotPileUpWhileOneIsOpen) {
  h.start();
  h.form().Edit1.userChange("abc");
  std::size_t deepest = 0;
  // This runs inside each box. While the first box is open, ten periods pass, yet only one waiting
  // tick runs after it closes, and the modal stack never goes deeper than one.
  h.backend.onModal = [&](const ui::MessageBoxRequest&) {
    deepest = std::max(deepest, h.backend.modalStack.size());
    if (h.backend.boxes.size() == 1) {
      h.backend.advance(3000 * 10);  // the user leaves the first box open
    }
  };
  h.backend.advance(3000);
  EXPECT_EQ(deepest, 1u);
  EXPECT_EQ(h.backend.boxes.size(), 2u) << "the first report, then the one tick that waited";
  EXPECT_TRUE(h.wallpaper.applied.empty());
}

TEST_F(RotationTest, ClickingTheBoxTwiceRestartsTheCount) {
  h.start();
  // Two clicks at 2000 ms restart the count, so there is no tick at 3000 and the first one comes
  // at 5000.
  h.backend.advance(2000);
  h.form().CheckBox1.userClick();
  h.form().CheckBox1.userClick();
  h.backend.advance(2999);
  EXPECT_TRUE(h.wallpaper.applied.empty());
  h.backend.advance(1);
  EXPECT_EQ(h.wallpaper.applied.size(), 1u);
}

TEST_F(RotationTest, GoesOnWhileInTheTray) {
  h.start();
  // Timer2's tick at 50 ms sends the program to the tray, and the rotation keeps going there.
  h.backend.advance(50);
  EXPECT_TRUE(h.backend.applicationMinimized);
  h.backend.advance(3000);
  EXPECT_EQ(h.wallpaper.applied.size(), 1u);
}

}  // namespace
