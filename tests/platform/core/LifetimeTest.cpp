#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/routine/RoutineScheduler.h"
#include "tests/platform/core/Probe.h"

namespace sky {
namespace {

// Runs a routine that destroys its own component (not its object) after a frame, then keeps waiting.
class SelfDestroyer : public Component {
 public:
  Routine DestroysItself() {
    co_await NextFrame();
    Destroy(this);
    for (;;) co_await NextFrame();
  }
};

TEST(ComponentDestroyedAlone, LeavesNoRoutineBehind) {
  auto engine = std::make_unique<Engine>();
  GameObject* object = engine->CreateObject("holder");
  auto& doomed = object->AddComponent<SelfDestroyer>();
  doomed.StartCoroutine(doomed.DestroysItself());
  engine->Frame(0.1);  // the routine destroys its component; the frame's end frees it
  EXPECT_EQ(engine->System<RoutineScheduler>().runningCount(), 0u);
  engine.reset();  // freeing the object must not look at the component freed before it
}

// Destroys its own object while it wakes, the way a second copy of a cross-scene singleton bows out.
class LeavesAtOnce : public test::Probe {
 public:
  using Probe::Probe;
  void Awake() override {
    Probe::Awake();
    Destroy(&gameObject());
  }
};

// The child goes with its parent, so it does not start either.
TEST(DestroyedInItsCreationFrame, NeitherItNorItsChildrenStart) {
  Engine engine;
  std::vector<std::string> journal;
  GameObject* root = engine.CreateObject("root");
  GameObject* child = engine.CreateObject("child", &root->transform());
  engine.BeginCreation();
  child->AddComponent<test::Probe>(journal, "child");
  root->AddComponent<LeavesAtOnce>(journal, "root");
  engine.EndCreation();
  engine.Frame(0.1);
  EXPECT_EQ(journal, (std::vector<std::string>{"child.Awake", "child.OnEnable", "root.Awake", "root.OnEnable",
                                               "root.OnDisable", "root.OnDestroy", "child.OnDisable",
                                               "child.OnDestroy"}));
  EXPECT_TRUE(engine.objects().empty());
}

// Adds components to its own object while the object is being freed.
class AddsWhileFreed : public Component {
 public:
  explicit AddsWhileFreed(std::vector<std::string>& journal) : journal_(journal) {}
  void OnDestroy() override {
    for (int i = 0; i < 8; ++i) gameObject().AddComponent<test::Probe>(journal_, "late");
  }

 private:
  std::vector<std::string>& journal_;
};

TEST(ObjectBeingFreed, ComponentsAddedByItsHandlersNeverWake) {
  Engine engine;
  std::vector<std::string> journal;
  GameObject* object = engine.CreateObject("doomed");
  object->AddComponent<AddsWhileFreed>(journal);
  object->AddComponent<test::Probe>(journal, "first");
  Destroy(object);
  engine.Frame(0.1);
  EXPECT_EQ(journal, (std::vector<std::string>{"first.Awake", "first.OnEnable", "first.OnDisable", "first.OnDestroy"}));
  EXPECT_TRUE(engine.objects().empty());
}

using EngineDeathTest = testing::Test;

TEST(EngineDeathTest, CurrentWithNoEngineStopsWithAMessage) {
  ASSERT_FALSE(Engine::HasCurrent());
  EXPECT_DEATH(Engine::Current(), "no engine");
}

TEST(EngineDeathTest, EnginesDestroyedOutOfOrderStopWithAMessage) {
  EXPECT_DEATH(
      {
        auto first = std::make_unique<Engine>();
        auto second = std::make_unique<Engine>();
        first.reset();
      },
      "out of order");
}

}  // namespace
}  // namespace sky
