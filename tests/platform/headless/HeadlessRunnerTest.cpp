/*
 * Checks that HeadlessRunner steps an Engine at a fixed clock, stops once the game quits, and sets
 * the screen size and sound recorder, which are read back through global state.
 */
#include <gtest/gtest.h>

#include "platform/audio/HeadlessAudio.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/render/Screen.h"

namespace sky {
namespace {

// Quits the game in its third frame and counts the frames it saw, with their steps.
class QuitsInFrameThree : public Component {
 public:
  void Update() override {
    steps.push_back(Time::unscaledDeltaTime);
    if (steps.size() == 3) gameObject().engine().Quit();
  }
  std::vector<float> steps;
};

TEST(HeadlessRunner, StepsAtTheFixedClockUntilTheGameQuits) {
  Engine engine;
  HeadlessRunner runner(engine);
  auto& probe = engine.CreateObject("Probe")->AddComponent<QuitsInFrameThree>();
  // The frame that calls Quit still counts, so 3 of the 10 run.
  EXPECT_EQ(runner.RunFrames(10), 3);
  // Compared exactly: each step must be kFixedStep narrowed to float, not a measured time.
  EXPECT_EQ(probe.steps, std::vector<float>(3, static_cast<float>(kFixedStep)));
  EXPECT_EQ(runner.RunFrames(5), 0) << "a game that quit runs no more frames";
}

TEST(HeadlessRunner, HasTheWindowsScreenAndRecordsTheSoundsWhileItRuns) {
  Engine engine;
  {
    HeadlessRunner runner(engine, {720, 1280});
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(Screen::height(), 1280);
    EXPECT_EQ(HeadlessAudio::Installed(), &runner.sounds());
  }
  // The second runner must replace the 720 by 1280 set above.
  HeadlessRunner defaults(engine);
  EXPECT_EQ(Screen::width(), kDefaultScreenWidth);
  EXPECT_EQ(Screen::height(), kDefaultScreenHeight);
}

}  // namespace
}  // namespace sky
