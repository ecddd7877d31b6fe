/*
 * Checks when tweens end and which callbacks still run: by tag, by target, with a destroyed
 * object, with a scene change, on completion and from inside callbacks. The tests start tweens,
 * step the engine by frames and compare counters that the callbacks raise with the state of the
 * objects. Handles are also used after their tween, or the whole engine, is gone. The callbacks
 * capture locals by reference, so a tween must be finished or killed before those locals go out of
 * scope if frames still follow.
 */
#include <string>
#include <vector>

#include "platform/core/SceneManager.h"
#include "platform/text/Utf8.h"
#include "tests/platform/tween/TweenFixture.h"

namespace sky {
namespace {

using TweenLifetime = TweenTest;

TEST_F(TweenLifetime, KillByTagStopsOnlyTaggedTweens) {
  // Both passes share one engine, so each makes its own objects and counters and must leave no
  // "Planet" tween behind.
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete ? "with complete" : "without complete");
    Transform& a = NewTransform("a");
    Transform& b = NewTransform("b");
    Transform& other = NewTransform("other");
    int completedTagged = 0, completedOther = 0;
    Tweens::LocalMove(a, {1, 0, 0}, 1.f).SetId("Planet").OnComplete([&] { ++completedTagged; });
    Tweens::LocalMove(b, {2, 0, 0}, 1.f).SetId("Planet").OnComplete([&] { ++completedTagged; });
    Tweens::LocalMove(other, {3, 0, 0}, 1.f).SetId("Other").OnComplete([&] { ++completedOther; });
    RunSeconds(0.5);
    Vector3 aHalf = a.localPosition(), bHalf = b.localPosition();

    // Returns the number of tweens stopped. With complete they jump to their end values and run
    // their callbacks; without it they stay at the halfway position.
    EXPECT_EQ(Tweens::Kill("Planet", complete), 2);
    EXPECT_FALSE(Tweens::IsTweening("Planet"));
    EXPECT_TRUE(Tweens::IsTweening("Other"));
    // Brings the total to 1.1 seconds, past the end of the untagged tween, which must finish in
    // both passes.
    RunSeconds(0.6);

    EXPECT_EQ(a.localPosition(), complete ? Vector3(1, 0, 0) : aHalf);
    EXPECT_EQ(b.localPosition(), complete ? Vector3(2, 0, 0) : bHalf);
    EXPECT_EQ(completedTagged, complete ? 2 : 0);
    EXPECT_EQ(other.localPosition(), Vector3(3, 0, 0));
    EXPECT_EQ(completedOther, 1);
    EXPECT_EQ(Tweens::Kill("Planet"), 0);
  }
}

TEST_F(TweenLifetime, KillByTargetStopsThatObjectsTweensOnly) {
  Transform& a = NewTransform("a");
  Transform& b = NewTransform("b");
  Tweens::LocalMove(a, {1, 0, 0}, 1.f);
  Tweens::Scale(a, 2.f, 1.f);
  Tweens::LocalMove(b, {1, 0, 0}, 1.f);
  RunSeconds(0.5);
  // Counts both the move and the scale, since the target is matched and not the kind of tween.
  EXPECT_EQ(Tweens::Kill(a), 2);
  Vector3 aPosition = a.localPosition(), aScale = a.localScale();
  RunSeconds(0.5);
  // Exact comparison: one more step of either tween would show.
  EXPECT_EQ(a.localPosition(), aPosition);
  EXPECT_EQ(a.localScale(), aScale);
  EXPECT_EQ(b.localPosition(), Vector3(1, 0, 0));
}

TEST_F(TweenLifetime, TweenOfADestroyedObjectStopsWithoutCallbacks) {
  GameObject* object = engine.CreateObject("cube");
  GameObject* owner = engine.CreateObject("slider owner");
  int updates = 0, completions = 0, values = 0;
  TweenHandle move = Tweens::Move(object->transform(), {5, 0, 0}, 1.f)
                         .OnUpdate([&] { ++updates; })
                         .OnComplete([&] { ++completions; });
  // Bound to the owner by its first argument, while the delayed call below gets its target only
  // through SetTarget.
  Tweens::Value(*owner, 0, 1, 1.f, [&](float) { ++values; }).OnComplete([&] { ++completions; });
  Tweens::DelayedCall(0.5f, [&] { ++completions; }).SetTarget(*owner);
  RunSeconds(0.25);

  Destroy(object);
  Destroy(owner);
  RunFrames(1);  // freed at the end of this frame
  // Sampled after the frame that frees the objects, so the check does not depend on whether the
  // tweens still step within it.
  int updatesAtDestroy = updates, valuesAtDestroy = values;
  RunSeconds(1);

  EXPECT_EQ(updates, updatesAtDestroy);
  EXPECT_EQ(values, valuesAtDestroy);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(move.IsActive());
  EXPECT_EQ(runner().activeCount(), 0u);
  move.SetEase(Ease::Linear).OnComplete([&] { ++completions; }).Complete();  // handle of a gone tween: no effect
  EXPECT_EQ(Tweens::Kill("anything", true), 0);
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenLifetime, DelayedCallsKeepGameOrRealTime) {
  // The expected frame is 0.5 seconds · 60 / time scale: 30 at normal speed, 15 at double and 60
  // at half. In real time the scale drops out and it stays 30.
  struct Case {
    float timeScale;
    bool ignoreTimeScale;
    int expectedFrame;  // 0: never within two seconds
  };
  const Case cases[] = {{1, false, 30}, {2, false, 15}, {0.5f, false, 60}, {0, false, 0},
                        {0, true, 30},  {0.5f, true, 30}, {4, true, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE("timeScale " + std::to_string(c.timeScale) + (c.ignoreTimeScale ? " real time" : " game time"));
    Time::timeScale = c.timeScale;
    int firedAt = 0, calls = 0, frame = 0;
    // The callback reads the loop's frame counter by reference, so it records the frame being run
    // when it fires.
    Tweens::DelayedCall(0.5f, [&] {
      firedAt = frame;
      ++calls;
    }, c.ignoreTimeScale);
    for (frame = 1; frame <= 120; ++frame) RunFrames(1);
    EXPECT_EQ(firedAt, c.expectedFrame);
    EXPECT_EQ(calls, c.expectedFrame ? 1 : 0);
    // At time scale 0 the call is still waiting, and its callback refers to locals of this pass.
    Tweens::KillAll();
  }
}

TEST_F(TweenLifetime, TweensWithoutATargetEndWithTheirScene) {
  SceneManager::Register("TweenNextScene", [](Scene&) {});
  GameObject* keeper = engine.CreateObject("keeper");
  DontDestroyOnLoad(keeper);
  int unbound = 0, bound = 0;
  // Two equal calls that differ only in their target: the one without goes with the old scene, the
  // other lives on with the object that survives the load.
  Tweens::DelayedCall(0.5f, [&] { ++unbound; });
  Tweens::DelayedCall(0.5f, [&] { ++bound; }).SetTarget(*keeper);
  engine.LoadScene("TweenNextScene");
  RunSeconds(1);
  EXPECT_EQ(unbound, 0);
  EXPECT_EQ(bound, 1);
}

TEST_F(TweenLifetime, TextTypingRevealsWholeCodePoints) {
  const std::string full = "Gr\xC3\xBC\xC3\x9F \xE6\x97\xA5\xE6\x9C\xAC!";  // "Grüß 日本!": 8 code points, 14 bytes
  GameObject* label = engine.CreateObject("label");
  std::vector<std::string> shown;
  // 0.8 seconds are 48 frames for 8 characters, so a new one appears about every sixth frame.
  Tweens::Text(*label, [&](const std::string& s) { shown.push_back(s); }, full, 0.8f).SetEase(Ease::Linear);
  RunSeconds(0.8);

  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), "");
  EXPECT_EQ(shown.back(), full);
  // Far fewer calls than frames: the setter runs only when the visible text changes.
  EXPECT_EQ(shown.size(), 9u);  // empty, then one more character at a time
  for (const std::string& s : shown) {
    SCOPED_TRACE(s);
    EXPECT_EQ(full.compare(0, s.size(), s), 0);
    EXPECT_TRUE(text::IsValidUtf8(s)) << "a prefix that cuts a character is not well formed";
  }
}

TEST_F(TweenLifetime, TextTypingWithTheDefaultFlashEaseEndsOnTheFullText) {
  GameObject* label = engine.CreateObject("label");
  std::string text;
  Tweens::Text(*label, [&](const std::string& s) { text = s; }, "Level complete", 2.f);
  RunSeconds(1);
  // Half the time shows half of the 14 characters, so the default ease rises evenly here.
  EXPECT_EQ(text, "Level c");
  RunSeconds(1);
  EXPECT_EQ(text, "Level complete");
}

TEST_F(TweenLifetime, CompletionRunsOnceWhateverElseHappens) {
  Transform& t = NewTransform();
  int completions = 0;
  // Declared before the tween because the callback captures it by reference and needs the assigned
  // handle when it runs.
  TweenHandle h;
  h = Tweens::Scale(t, 2.f, 0.2f).OnComplete([&] {
    ++completions;
    h.Complete();  // from inside its own completion
    h.Kill(true);
  });
  RunSeconds(0.2);
  // The same calls again after the end, when the handle no longer has a tween to complete.
  h.Complete();
  h.Kill(true);
  RunSeconds(0.5);
  EXPECT_EQ(completions, 1);

  TweenHandle early = Tweens::Scale(t, 3.f, 1.f).OnComplete([&] { ++completions; });
  early.Complete();  // before it ever ran: it starts, ends on its end value and completes
  EXPECT_EQ(t.localScale(), Vector3(3));
  // Runs beyond the original duration to show that the completed tween does not finish a second
  // time.
  RunSeconds(1.5);
  EXPECT_EQ(completions, 2);
}

TEST_F(TweenLifetime, TweenStartedInACompletionRuns) {
  Transform& t = NewTransform();
  bool secondDone = false;
  Tweens::LocalMove(t, {1, 0, 0}, 0.5f).OnComplete([&] {
    // Added while the runner is in the middle of handling the first tween's completion.
    Tweens::LocalMove(t, {1, 2, 0}, 0.5f).OnComplete([&] { secondDone = true; });
  });
  RunSeconds(0.5);
  EXPECT_EQ(t.localPosition(), Vector3(1, 0, 0));
  RunSeconds(0.25);
  EXPECT_GT(t.localPosition().y, 0.5f);
  // Exactly 30 frames after the first ended, so the second tween may not lose a frame in starting.
  RunSeconds(0.25);
  EXPECT_EQ(t.localPosition(), Vector3(1, 2, 0));
  EXPECT_TRUE(secondDone);
}

// The first tween's update kills the other tween and then itself. The other must still be at its
// origin, which holds only if tweens step in the order of their creation and a killed one is
// skipped within the same frame.
TEST_F(TweenLifetime, KillingInsideACallbackIsSafe) {
  Transform& t = NewTransform();
  Transform& other = NewTransform("other");
  int completions = 0, updates = 0;
  TweenHandle self;
  self = Tweens::LocalMove(t, {1, 0, 0}, 1.f)
             .OnUpdate([&] {
               ++updates;
               Tweens::Kill(other);
               self.Kill();
             })
             .OnComplete([&] { ++completions; });
  Tweens::LocalMove(other, {1, 0, 0}, 1.f).OnComplete([&] { ++completions; });
  RunSeconds(1.5);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(other.localPosition(), Vector3(0));
}

TEST_F(TweenLifetime, OldHandleDoesNotReachTheTweenThatReusesItsSlot) {
  // With no delay it fires at once when the engine runs, which frees its place for the next tween.
  TweenHandle old = Tweens::DelayedCall(0, [] {});
  RunFrames(2);  // done, and its slot released
  ASSERT_FALSE(old.IsActive());
  bool fired = false;
  TweenHandle fresh = Tweens::DelayedCall(0.1f, [&] { fired = true; });
  old.Kill();
  // If this reached the new tween, it would wait ten seconds and miss the check below.
  old.SetDelay(10);
  EXPECT_TRUE(fresh.IsActive());
  RunSeconds(0.1);
  EXPECT_TRUE(fired);
}

// A plain test without the fixture, so that the only engine is the one destroyed at the end of the
// inner block.
TEST(TweenHandleLife, HandleOutlivingItsEngineIsInert) {
  TweenHandle h;
  {
    Engine engine;
    h = Tweens::Value(0, 1, 1.f, [](float) {});
    EXPECT_TRUE(h.IsActive());
  }
  EXPECT_FALSE(h.IsActive());
  // Setters on a dead handle still return a handle, so a chain of calls goes through without
  // effect.
  h.SetEase(Ease::InQuad).Kill(true);
}

}  // namespace
}  // namespace sky
