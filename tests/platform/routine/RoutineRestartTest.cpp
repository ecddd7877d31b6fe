#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/routine/RoutineScheduler.h"

namespace sky {
namespace {

// A component whose routines restart the component's routines from inside their own bodies, the way game code
// swaps one running animation for another.
class Restarter : public Component {
 public:
  std::vector<std::string> steps;

  // Stops everything its component runs (itself included), then starts its successor.
  Routine ReplacesItself(bool waitFirst) {
    if (waitFirst) co_await NextFrame();
    steps.push_back("replacing");
    StopAllCoroutines();
    StartCoroutine(Successor());
    steps.push_back("after restart");  // the frame is still alive: the stop takes effect when the body suspends
    co_await NextFrame();
    steps.push_back("stopped routine resumed");
  }
  Routine StopsOwnId() {
    co_await NextFrame();
    StopCoroutine(ownId);
    steps.push_back("after own stop");
    co_await NextFrame();
    steps.push_back("stopped routine resumed");
  }
  Routine ChildThatRestarts(bool waitFirst) {
    if (waitFirst) co_await NextFrame();
    StopAllCoroutines();
    StartCoroutine(Successor());
    steps.push_back("child after restart");
    co_await NextFrame();
    steps.push_back("stopped child resumed");
  }
  Routine ParentOf(bool waitFirst) {
    co_await ChildThatRestarts(waitFirst);
    steps.push_back("stopped parent resumed");
  }
  Routine Successor() {
    steps.push_back("successor begins");
    co_await NextFrame();
    steps.push_back("successor goes on");
  }

  RoutineId ownId = 0;
};

struct RestartCase {
  const char* name;
  Routine (*make)(Restarter&);
  std::vector<std::string> expected;
};

class RoutineRestartTest : public testing::TestWithParam<RestartCase> {};

// Each case stops the running routine from inside itself; the sanitizer build catches a frame freed under its own feet.
TEST_P(RoutineRestartTest, StoppingFromInsideFreesTheFrameOnlyAfterItSuspends) {
  const RestartCase& c = GetParam();
  Engine engine;
  auto& restarter = engine.CreateObject("restarter")->AddComponent<Restarter>();
  restarter.ownId = restarter.StartCoroutine(c.make(restarter));
  for (int i = 0; i < 4; ++i) engine.Frame(0.1);
  EXPECT_EQ(restarter.steps, c.expected);
  EXPECT_EQ(engine.System<RoutineScheduler>().runningCount(), 0u);
}

const std::vector<std::string> kRestarted = {"replacing", "successor begins", "after restart", "successor goes on"};
const std::vector<std::string> kChildRestarted = {"successor begins", "child after restart", "successor goes on"};

INSTANTIATE_TEST_SUITE_P(
    Cases, RoutineRestartTest,
    testing::Values(
        RestartCase{"AtStart", [](Restarter& r) { return r.ReplacesItself(false); }, kRestarted},
        RestartCase{"InAFrame", [](Restarter& r) { return r.ReplacesItself(true); }, kRestarted},
        RestartCase{"ByOwnId", [](Restarter& r) { return r.StopsOwnId(); }, {"after own stop"}},
        RestartCase{"ChildAtStart", [](Restarter& r) { return r.ParentOf(false); }, kChildRestarted},
        RestartCase{"ChildInAFrame", [](Restarter& r) { return r.ParentOf(true); }, kChildRestarted}),
    [](const testing::TestParamInfo<RestartCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sky
