/*
 * Pins down when the engine frees objects, changes scenes and moves its clocks. Destroy and
 * LoadScene only make a request; Engine::Frame carries it out at its end, which is why the tests
 * look both before and after a frame. A Ref shows the freeing from outside, since it reads as null
 * once its target is gone. The time test covers how the time scale affects game time but not real
 * time.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "tests/platform/core/Probe.h"

namespace sky {
namespace {

class Marker : public Component {};

TEST(Destroy, RefReadsNullOnlyAfterTheFrameEnds) {
  Engine engine;
  GameObject* o = engine.CreateObject("doomed");
  Marker& marker = o->AddComponent<Marker>();
  Ref<GameObject> objectRef(o);
  Ref<Marker> componentRef(&marker);
  Destroy(o);
  EXPECT_TRUE(objectRef) << "still there until the end of the frame";
  EXPECT_TRUE(componentRef);
  engine.Frame(0.016);
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(componentRef);
  EXPECT_TRUE(engine.objects().empty());
}

TEST(Destroy, ParentTakesItsChildrenUnlessTheyWereDetached) {
  Engine engine;
  GameObject* parent = engine.CreateObject("parent");
  Ref<GameObject> kept = engine.CreateObject("kept", &parent->transform());
  Ref<GameObject> taken = engine.CreateObject("taken", &parent->transform());
  // Detached before Destroy is called, so `kept` is no longer one of the children that go with the
  // parent.
  kept->transform().SetParent(nullptr);
  Destroy(parent);
  engine.Frame(0.016);
  EXPECT_TRUE(kept);
  EXPECT_FALSE(taken);
}

TEST(Destroy, DelayedDestroyWaitsForGameTime) {
  Engine engine;
  Ref<GameObject> o = engine.CreateObject("later");
  Destroy(o.get(), 0.5f);
  // 20 frames of 0.02 s make 0.4 s, short of the 0.5 s delay; the ten frames further down bring it
  // to 0.6 s.
  for (int i = 0; i < 20; ++i) engine.Frame(0.02);
  EXPECT_TRUE(o);
  for (int i = 0; i < 10; ++i) engine.Frame(0.02);
  EXPECT_FALSE(o);
}

TEST(Destroy, DestroyingAComponentKeepsItsObject) {
  Engine engine;
  GameObject* o = engine.CreateObject("o");
  Ref<Marker> marker = &o->AddComponent<Marker>();
  Destroy(marker.get());
  EXPECT_EQ(o->GetComponent<Marker>(), nullptr) << "a component being destroyed is not found";
  engine.Frame(0.016);
  EXPECT_FALSE(marker);
  // Only the component went; the object that held it is still listed.
  EXPECT_EQ(engine.objects().size(), 1u);
}

TEST(SceneLoad, ObjectMarkedToSurviveOutlivesTwoSceneLoads) {
  // The engine is made before the scenes are registered, because a new engine starts with an empty
  // scene registry.
  Engine engine;
  SceneManager::Register("First", [](Scene& s) { s.CreateObject("first-only"); });
  SceneManager::Register("Second", [](Scene& s) { s.CreateObject("second-only"); });
  GameObject* keeper = engine.CreateObject("keeper");
  // The child is not marked itself and survives only through its parent.
  engine.CreateObject("keeper-child", &keeper->transform());
  DontDestroyOnLoad(keeper);
  Ref<GameObject> ordinary = engine.CreateObject("ordinary");
  engine.LoadScene("First");
  engine.Frame(0.016);
  EXPECT_FALSE(ordinary);
  EXPECT_NE(engine.Find("first-only"), nullptr);
  engine.LoadScene("Second");
  engine.Frame(0.016);
  EXPECT_NE(engine.Find("keeper"), nullptr);
  EXPECT_NE(engine.Find("keeper-child"), nullptr);
  // This object came with the first scene and has no mark, so the second load removes it.
  EXPECT_EQ(engine.Find("first-only"), nullptr);
  EXPECT_NE(engine.Find("second-only"), nullptr);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Second");
}

TEST(SceneLoad, LoadTakesEffectAtTheEndOfTheFrame) {
  Engine engine;
  SceneManager::Register("Later", [](Scene& s) { s.CreateObject("later-object"); });
  engine.LoadScene("Later");
  EXPECT_EQ(engine.activeSceneName(), "");
  // The builder has not run yet: a load that took effect at once could free objects still in use
  // during the frame.
  EXPECT_EQ(engine.Find("later-object"), nullptr);
  engine.Frame(0.016);
  EXPECT_EQ(engine.activeSceneName(), "Later");
}

TEST(SceneLoad, UnknownSceneIsRefusedWithALogLine) {
  Engine engine;
  // Empties the log, so that the single entry expected below is the one from this load.
  Debug::sink().Clear();
  engine.LoadScene("NoSuchScene");
  engine.Frame(0.016);
  EXPECT_EQ(engine.activeSceneName(), "");
  ASSERT_EQ(Debug::sink().entries().size(), 1u);
  EXPECT_EQ(Debug::sink().entries()[0].level, LogLevel::Error);
}

TEST(Time, ScaledAndUnscaledClocks) {
  Engine engine;
  // Each 0.1 s frame counts as 0.05 s of game time, so two frames give 0.1 s of game time and 0.2
  // s of real time.
  Time::timeScale = 0.5f;
  engine.Frame(0.1);
  engine.Frame(0.1);
  EXPECT_FLOAT_EQ(Time::deltaTime, 0.05f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 0.1f);
  EXPECT_NEAR(Time::time, 0.1f, 1e-6);
  EXPECT_NEAR(Time::realtimeSinceStartup, 0.2, 1e-9);
  // A scale of 0 stops game time, but the frame itself still runs and is counted.
  Time::timeScale = 0;
  engine.Frame(0.1);
  EXPECT_NEAR(Time::time, 0.1f, 1e-6);
  EXPECT_EQ(Time::frameCount, 3u);
}

}  // namespace
}  // namespace sky
