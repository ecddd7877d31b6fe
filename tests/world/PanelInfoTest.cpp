#include <gtest/gtest.h>

#include "tests/persistence/StoreTestFixture.h"
#include "world/GameController.h"
#include "world/PanelInfo.h"

namespace sky {
namespace {

using PanelInfoTest = testutil::StoreTest;

TEST_F(PanelInfoTest, ThePlayTimerRunsOnlyWhileSwitchedOnAndClears) {
  PanelInfo& panel = Make<PanelInfo>();
  EXPECT_EQ(PanelInfo::Instance.get(), &panel);
  EXPECT_TRUE(panel.isStartTimer);
  RunFrames(60);
  EXPECT_NEAR(panel.startTimer, 59.0 / 60, 0.05) << "about one second (the first frame starts the panel)";
  panel.isStartTimer = false;
  const float paused = panel.startTimer;
  RunFrames(30);
  EXPECT_FLOAT_EQ(panel.startTimer, paused);
  panel.ClearTimer();
  EXPECT_FLOAT_EQ(panel.startTimer, 0);
}

TEST(GameController, TheTapSwitchStartsOff) { EXPECT_FALSE(GameController::IsDisableTap); }

}  // namespace
}  // namespace sky
