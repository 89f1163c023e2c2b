// The order of the create step's reads and of the show step's steps, seen through a store that
// fails half way: whatever came before the failing step has happened, nothing after it has.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/backend/posix/permission_bits.h"
#include "tests/backend/posix/program_harness.h"

namespace {

using testing_backend::PermissionBitsEnforced;
using testing_backend::ProgramHarness;

class StepOrderTest : public ::testing::Test {
 protected:
  StepOrderTest() { h.folder_.write("a.bmp"); }

  // From now on the settings file and its folder refuse every store, root's included.
  void refuseStores() {
    chmod((h.folder() + "Config.wlp").c_str(), 0444);
    chmod(h.folder().c_str(), 0555);
    enforced.emplace();
  }
  std::string refusal() const { return "Unable to write to " + h.folder() + "Config.wlp."; }

  ProgramHarness h;
  std::optional<PermissionBitsEnforced> enforced;
};

TEST_F(StepOrderTest, TheLoadReadsAutoStartBeforeTheIntervalWhoseStoreEndsIt) {
  const std::string before =
      "[IniciarWindows]\r\nStatus=start\r\n[Timer]\r\nValue=4000\r\n[AutoStart]\r\nStatus="
      "start\r\n";
  h.writeSettings(before);
  refuseStores();
  SKIP_UNLESS_PERMISSION_BITS_ENFORCED(*enforced);

  auto& form = h.create();

  EXPECT_EQ(form.AutoStartStatus, "start") << "read before the interval";
  EXPECT_EQ(form.Edit1.text(), "4000");
  EXPECT_EQ(form.IniciarWindowsStatus, "") << "read after the interval, so never";
  EXPECT_EQ(h.boxTexts(), std::vector<std::string>{refusal()});
  EXPECT_EQ(h.settings(), before);
}

TEST_F(StepOrderTest, AFailedAutoStartClickEndsTheShowStepBeforeTheLaterSteps) {
  const std::string stored =
      "[AutoStart]\r\nStatus=start\r\n[Timer]\r\nValue=\r\n[IniciarWindows]\r\nStatus=start\r\n";
  h.writeSettings(stored);
  auto& form = h.create();
  ASSERT_EQ(form.IniciarWindowsStatus, "start");
  ASSERT_EQ(form.Edit1.text(), "");
  refuseStores();
  SKIP_UNLESS_PERMISSION_BITS_ENFORCED(*enforced);

  h.application.showMainForm(ui::ShowCommand::Normal);

  EXPECT_EQ(form.ComboBox1.itemIndex(), 0) << "the first step ran";
  EXPECT_TRUE(form.CheckBox1.checked());
  EXPECT_TRUE(form.Timer1.enabled()) << "the click handler ran before its store failed";
  EXPECT_FALSE(form.CheckBox2.checked()) << "the start-with-Windows box comes later";
  EXPECT_EQ(h.registry.writes, 0);
  EXPECT_EQ(form.Edit1.text(), "") << "the 3000 fallback comes last";
  EXPECT_EQ(h.boxTexts(), std::vector<std::string>{refusal()});
  EXPECT_EQ(h.backend.formShowings, 1) << "the window still shows";
  EXPECT_EQ(h.settings(), stored);
}

}  // namespace
