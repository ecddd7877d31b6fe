/*
 * Drives an Engine by hand and checks which component steps run, and in what order. Probe
 * components write entries such as "p.Awake" into a journal the test owns, and the tests compare
 * that journal with the expected one. Adding or switching a component reports its steps during the
 * call itself, while Start, Update and the freeing of destroyed objects wait for Frame. Where the
 * comparison stands between the calls is therefore part of what is tested.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "tests/platform/core/Probe.h"

namespace sky {
namespace {

using test::Probe;
using Journal = std::vector<std::string>;

// Finds the first occurrence only. The result is signed so that -1 can stand for an entry that has
// not been written, which is how a step is shown not to have run yet.
std::ptrdiff_t IndexOf(const Journal& j, const std::string& entry) {
  auto it = std::find(j.begin(), j.end(), entry);
  return it == j.end() ? -1 : it - j.begin();
}

// The last creation step of a scene load must come before its first scene-start step.
TEST(Lifecycle, EveryCreationStepOfALoadedSceneRunsBeforeAnySceneStart) {
  Journal journal;  // outlives the engine, whose teardown still reports steps
  Engine engine;
  SceneManager::Register("ProbeScene", [&](Scene& scene) {
    // Three objects are needed to tell "all wake, then all start" from "each wakes and starts in
    // turn", which a single object could not show.
    for (const char* name : {"a", "b", "c"}) scene.CreateObject(name)->AddComponent<Probe>(journal, name);
  });
  std::string loadedSeen;
  engine.sceneLoaded.AddListener([&](std::string name) {
    loadedSeen = name;
    journal.push_back("sceneLoaded");
  });
  engine.LoadScene("ProbeScene");
  engine.Frame(1 / 60.0);

  EXPECT_EQ(loadedSeen, "ProbeScene");
  EXPECT_EQ(engine.activeSceneName(), "ProbeScene");
  // Checks all nine pairs, so c.Awake must also come before a.Start.
  for (const char* a : {"a", "b", "c"})
    for (const char* b : {"a", "b", "c"})
      EXPECT_LT(IndexOf(journal, std::string(a) + ".Awake"), IndexOf(journal, std::string(b) + ".Start")) << a << b;
  EXPECT_LT(IndexOf(journal, "c.Start"), IndexOf(journal, "sceneLoaded"));
  EXPECT_EQ(IndexOf(journal, "a.Update"), -1) << "first Update comes with the next frame";
  engine.Frame(1 / 60.0);
  EXPECT_GE(IndexOf(journal, "a.Update"), 0);
}

TEST(Lifecycle, StepsRunInOrderForAnObjectMadeDuringPlay) {
  Journal journal;  // outlives the engine, whose teardown still reports steps
  Engine engine;
  GameObject* o = engine.CreateObject("p");
  o->AddComponent<Probe>(journal, "p");
  // Awake and OnEnable have run by the time AddComponent returns; no frame has passed yet.
  EXPECT_EQ(journal, (Journal{"p.Awake", "p.OnEnable"}));
  engine.Frame(0.016);
  // Switching off and on again repeats OnDisable and OnEnable but neither Awake nor Start.
  o->SetActive(false);
  o->SetActive(true);
  engine.SetPaused(true);
  engine.SetPaused(false);
  // Destroy only schedules the end: the object still gets its Update in the next frame, and
  // OnDisable and OnDestroy follow it.
  engine.Destroy(o);
  engine.Frame(0.016);
  engine.Quit();
  EXPECT_EQ(journal, (Journal{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.OnDisable", "p.OnEnable", "p.Pause",
                              "p.Resume", "p.Update", "p.OnDisable", "p.OnDestroy"}));
}

TEST(Lifecycle, ComponentOnAnInactiveObjectWakesWhenTheObjectFirstBecomesActive) {
  Journal journal;  // outlives the engine, whose teardown still reports steps
  Engine engine;
  GameObject* parent = engine.CreateObject("parent");
  parent->SetActive(false);
  // The child itself is never switched off; the inactive parent alone keeps its component from
  // waking.
  GameObject* child = engine.CreateObject("child", &parent->transform());
  child->AddComponent<Probe>(journal, "c");
  engine.Frame(0.016);
  EXPECT_TRUE(journal.empty());
  // Waking happens within this call. Start is absent below because no frame follows.
  parent->SetActive(true);
  EXPECT_EQ(journal, (Journal{"c.Awake", "c.OnEnable"}));
}

// Components waiting for their Start are kept in a list; what comes live in any way starts once, in creation order,
// before its first Update.
TEST(Lifecycle, EveryWayOfComingLiveStartsOnceInCreationOrder) {
  Journal journal;  // outlives the engine, whose teardown still reports steps
  Engine engine;
  GameObject* first = engine.CreateObject("first");
  GameObject* second = engine.CreateObject("second");
  engine.Frame(0.016);
  // late is attached before added but expected after it, which matches the order of their objects,
  // first and then second.
  auto& late = second->AddComponent<Probe>(journal, "late");
  late.SetEnabled(false);
  first->AddComponent<Probe>(journal, "added");
  GameObject* hidden = engine.CreateObject("hidden");
  hidden->SetActive(false);
  hidden->AddComponent<Probe>(journal, "hidden");
  late.SetEnabled(true);
  // Drops the creation steps, so the next comparison holds only what the frame itself runs.
  journal.clear();
  engine.Frame(0.016);
  EXPECT_EQ(journal, (Journal{"added.Start", "late.Start", "added.Update", "late.Update"}));
  journal.clear();
  hidden->SetActive(true);
  // late has already started, so this adds OnDisable and OnEnable but no second late.Start.
  late.SetEnabled(false);
  late.SetEnabled(true);
  engine.Frame(0.016);
  EXPECT_EQ(journal, (Journal{"hidden.Awake", "hidden.OnEnable", "late.OnDisable", "late.OnEnable", "hidden.Start",
                              "added.Update", "late.Update", "hidden.Update"}));
}

TEST(Lifecycle, AComponentOfAnObjectDestroyedBeforeItsFirstFrameNeverStarts) {
  Journal journal;  // outlives the engine, whose teardown still reports steps
  Engine engine;
  GameObject* doomed = engine.CreateObject("doomed");
  doomed->AddComponent<Probe>(journal, "d");
  engine.Destroy(doomed);
  engine.Frame(0.016);
  // A second frame shows that nothing more is reported once the object has been freed.
  engine.Frame(0.016);
  EXPECT_EQ(journal, (Journal{"d.Awake", "d.OnEnable", "d.OnDisable", "d.OnDestroy"}));
}

TEST(Lifecycle, DisabledComponentNeitherStartsNorUpdates) {
  Journal journal;  // outlives the engine, whose teardown still reports steps
  Engine engine;
  auto& probe = engine.CreateObject("p")->AddComponent<Probe>(journal, "p");
  probe.SetEnabled(false);
  engine.Frame(0.016);
  EXPECT_EQ(journal, (Journal{"p.Awake", "p.OnEnable", "p.OnDisable"}));
}

TEST(Lifecycle, InstantiateRunsCreationStepsOfTheWholeTemplateBeforeReturning) {
  Journal journal;  // outlives the engine, whose teardown still reports steps
  Engine engine;
  Template figure = [&] {
    GameObject* root = NewObject("figure");
    root->AddComponent<Probe>(journal, "root");
    NewObject("cube", &root->transform())->AddComponent<Probe>(journal, "cube");
    // Marks the end of the building function. The Awake entries come after it, so waking is held
    // back until the whole tree stands, and then goes root first.
    journal.push_back("built");
    return root;
  };
  GameObject* parent = engine.CreateObject("slot");
  parent->transform().SetPosition({5, 0, 0});
  // The root's local position is zero, so under a slot at (5, 0, 0) it stands at (5, 0, 0) in the
  // world.
  GameObject* copy = Instantiate(figure, &parent->transform());
  EXPECT_EQ(journal, (Journal{"built", "root.Awake", "root.OnEnable", "cube.Awake", "cube.OnEnable"}));
  EXPECT_EQ(copy->transform().position(), Vector3(5, 0, 0)) << "keeps the template's local placement";
  // Runs the building function again, which gives a separate object, this time with a given
  // position and no parent.
  GameObject* placed = Instantiate(figure, Vector3(1, 2, 3), IdentityRotation());
  EXPECT_EQ(placed->transform().position(), Vector3(1, 2, 3));
  EXPECT_NE(placed, copy);
}

}  // namespace
}  // namespace sky
