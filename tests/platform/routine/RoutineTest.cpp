/*
 * Checks when routines run, wait, resume and stop, as seen in the list of steps that a test
 * component writes. A test starts a routine on that component, which runs at once to its first
 * wait, and then steps the engine by 0.1 s a frame. The length of the list or its last entry shows
 * how far the routine got, and the scheduler's running count shows whether it has ended.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/routine/RoutineScheduler.h"

namespace sky {
namespace {

// A component whose routines write what they reach into a list.
class Runner : public Component {
 public:
  std::vector<std::string> steps;
  bool flag = false;

  Routine Timed() {
    steps.push_back("begin");
    co_await Wait(0.5f);
    steps.push_back("after wait");
    co_await NextFrame();
    steps.push_back("next frame");
    co_await WaitUntil([this] { return flag; });
    steps.push_back("flag seen");
  }
  Routine Child() {
    steps.push_back("child begin");
    co_await NextFrame();
    steps.push_back("child end");
  }
  Routine Parent() {
    co_await Child();
    steps.push_back("parent after child");
  }
  Routine Realtime() {
    co_await WaitRealtime(1.f);
    steps.push_back("real second");
  }
  Routine Forever() {
    for (;;) {
      steps.push_back("tick");
      co_await NextFrame();
    }
  }
};

class RoutineTest : public testing::Test {
 protected:
  Engine engine;
  // Built from the engine, so it must stay declared after it.
  Runner& runner = engine.CreateObject("runner")->AddComponent<Runner>();
  void Frames(int n, double dt = 0.1) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }
};

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenWaitsInGameTime) {
  runner.StartCoroutine(runner.Timed());
  EXPECT_EQ(runner.steps, (std::vector<std::string>{"begin"}));
  Frames(4);  // 0.4 s
  EXPECT_EQ(runner.steps.size(), 1u);
  Frames(1);  // 0.5 s
  EXPECT_EQ(runner.steps.back(), "after wait");
  Frames(1);
  EXPECT_EQ(runner.steps.back(), "next frame");
  // The condition is still false, so the routine stays at its wait however many frames pass.
  Frames(3);
  EXPECT_EQ(runner.steps.back(), "next frame");
  runner.flag = true;
  Frames(1);
  EXPECT_EQ(runner.steps.back(), "flag seen");
  EXPECT_EQ(engine.System<RoutineScheduler>().runningCount(), 0u);
}

TEST_F(RoutineTest, AwaitingAnotherRoutineRunsItToItsEndFirst) {
  runner.StartCoroutine(runner.Parent());
  EXPECT_EQ(runner.steps, (std::vector<std::string>{"child begin"}));
  Frames(1);
  // The parent goes on in the same frame in which its child ends, without losing one.
  EXPECT_EQ(runner.steps, (std::vector<std::string>{"child begin", "child end", "parent after child"}));
}

TEST_F(RoutineTest, RealtimeWaitIgnoresTheTimeScale) {
  Time::timeScale = 0;
  runner.StartCoroutine(runner.Realtime());
  // Game time stands still, but the frames still add up to 0.9 s of real time; the tenth completes
  // the second.
  Frames(9);
  EXPECT_TRUE(runner.steps.empty());
  Frames(1);
  EXPECT_EQ(runner.steps, (std::vector<std::string>{"real second"}));
}

TEST_F(RoutineTest, ResumedOncePerFrameAtMost) {
  runner.StartCoroutine(runner.Forever());
  Frames(3);
  // One tick at the start and one for each of the three frames.
  EXPECT_EQ(runner.steps.size(), 4u);
}

TEST_F(RoutineTest, StopsWithItsOwnerOrWhenTheObjectIsDeactivated) {
  runner.StartCoroutine(runner.Forever());
  runner.gameObject().SetActive(false);
  Frames(1);
  runner.gameObject().SetActive(true);
  Frames(2);
  // Deactivation ended the routine for good: only its starting tick is there, and activating the
  // object again does not resume it.
  EXPECT_EQ(runner.steps.size(), 1u);

  runner.StartCoroutine(runner.Forever());
  Destroy(&runner.gameObject());
  Frames(3);  // the owner is freed after the first; nothing may touch it after
  EXPECT_EQ(engine.System<RoutineScheduler>().runningCount(), 0u);
}

TEST_F(RoutineTest, StopCoroutineEndsOnlyThatRoutine) {
  RoutineId first = runner.StartCoroutine(runner.Forever());
  runner.StartCoroutine(runner.Forever());
  runner.StopCoroutine(first);
  Frames(1);
  // Two starting ticks, then one from the routine that was left running.
  EXPECT_EQ(runner.steps.size(), 3u);
  runner.StopAllCoroutines();
  Frames(1);
  EXPECT_EQ(runner.steps.size(), 3u);
}

}  // namespace
}  // namespace sky
