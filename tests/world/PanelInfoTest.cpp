/*
 * Checks the play timer of PanelInfo and how OpenPanel treats a stored best time it can't read.
 * The panel is created by the store fixture, frames advance its timer, and OpenPanel then compares
 * that timer with the text kept in GameStore.
 */
#include <gtest/gtest.h>

#include "tests/persistence/StoreTestFixture.h"
#include "persistence/GameStore.h"
#include "platform/core/GameObject.h"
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
  // Of the 60 frames the first only starts the panel, leaving 59/60, about 0.983 seconds; the
  // tolerance of 0.05 is three frames.
  EXPECT_NEAR(panel.startTimer, 59.0 / 60, 0.05) << "about one second (the first frame starts the panel)";
  panel.isStartTimer = false;
  const float paused = panel.startTimer;
  RunFrames(30);
  EXPECT_FLOAT_EQ(panel.startTimer, paused);
  panel.ClearTimer();
  EXPECT_FLOAT_EQ(panel.startTimer, 0);
}

// A stored best time that does not read as a time is no best time: the finish is a record and replaces it.
TEST_F(PanelInfoTest, AnUnreadableBestTimeCountsAsNone) {
  GameObject* badge = engine().CreateObject("PlashkaRecordTime");
  badge->SetActive(false);
  PanelInfo& panel = Make<PanelInfo>([badge](PanelInfo& p) { p.PlashkaRecordTime = badge; });
  // One text is no time, one has an hour beyond the day and one is empty. The badge is hidden
  // again on each pass, so its showing comes from this OpenPanel. A timer of 12.5 is stored with
  // seven decimals.
  for (const char* stored : {"yesterday", "25:00:00", ""}) {
    SCOPED_TRACE(stored);
    GameStore::SetString("AuroraBestTime", stored);
    badge->SetActive(false);
    panel.startTimer = 12.5f;
    panel.OpenPanel("Aurora", "AuroraDesc", "board");
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_EQ(GameStore::GetString("AuroraBestTime"), "00:00:12.5000000");
  }
}

TEST(GameController, TheTapSwitchStartsOff) { EXPECT_FALSE(GameController::IsDisableTap); }

}  // namespace
}  // namespace sky
