/*
 * Checks the values that tweens write over time: positions, scales, rotations, jumps and plain
 * floats, with delays, loops and unscaled time. Each test starts a tween, runs frames to a chosen
 * moment and compares with a value worked out from the ease. Points on the way are compared with a
 * tolerance, while end values are mostly compared exactly, because a finished tween has to land on
 * its target without rounding error.
 */
#include <string>
#include <vector>

#include "tests/platform/tween/TweenFixture.h"

namespace sky {
namespace {

using TweenMotion = TweenTest;

TEST_F(TweenMotion, MoveEasesOutAndLandsExactlyOnTheTarget) {
  Transform& t = NewTransform();
  t.SetPosition({0.1f, 0.7f, -0.3f});
  const Vector3 target{0.3f, 2.9f, 1.1f};
  Tweens::Move(t, target, 0.5f);

  RunSeconds(0.25);  // out-quad: three quarters of the way at half time
  // For x this is 0.1 + 0.2 · 0.75 = 0.25.
  Vector3 half = Vector3(0.1f, 0.7f, -0.3f) + (target - Vector3(0.1f, 0.7f, -0.3f)) * 0.75f;
  EXPECT_NEAR(t.position().x, half.x, 1e-4f);
  EXPECT_NEAR(t.position().y, half.y, 1e-4f);
  EXPECT_NEAR(t.position().z, half.z, 1e-4f);

  // Frame 29 of 30 must still be short of the target and frame 30 exactly on it, so the end comes
  // neither early nor late.
  RunFrames(14);
  EXPECT_NE(t.position(), target);
  RunFrames(1);
  EXPECT_EQ(t.position(), target);
  EXPECT_EQ(runner().activeCount(), 0u);
}

TEST_F(TweenMotion, MoveIsInWorldSpaceAndLocalMoveInTheParentsSpace) {
  Transform& parent = NewTransform("parent");
  parent.SetPosition({10, 0, 0});
  parent.SetLocalScale(Vector3(2));
  Transform& world = engine.CreateObject("world", &parent)->transform();
  Transform& local = engine.CreateObject("local", &parent)->transform();

  Tweens::Move(world, {12, 4, 0}, 0.2f);
  // Through the parent, local (1, 2, 0) becomes 10 + 2 · 1 = 12 and 2 · 2 = 4, the same world
  // point as the other object's target.
  Tweens::LocalMove(local, {1, 2, 0}, 0.2f);
  RunSeconds(0.2);

  // A tolerance is needed because the world position goes through the parent's transform and back.
  EXPECT_NEAR(glm::length(world.position() - Vector3(12, 4, 0)), 0, 1e-4f);
  EXPECT_EQ(local.localPosition(), Vector3(1, 2, 0));
  EXPECT_NEAR(glm::length(local.position() - Vector3(12, 4, 0)), 0, 1e-4f);
}

TEST_F(TweenMotion, MoveYChangesOnlyTheHeight) {
  Transform& t = NewTransform();
  t.SetPosition({1, -3, 2});
  Tweens::MoveY(t, 0.6f, 1.f);
  RunSeconds(0.5);
  // A tween that wrote the whole position would put back the old x and z in the next frame.
  t.SetPosition({4, t.position().y, 5});  // x and z stay free meanwhile
  RunSeconds(0.5);
  EXPECT_EQ(t.position(), Vector3(4, 0.6f, 5));
}

TEST_F(TweenMotion, RelativeMoveAndStartValuesAreTakenAfterTheDelay) {
  Transform& t = NewTransform();
  int starts = 0;
  Tweens::LocalMove(t, {1, 0, 0}, 0.5f).SetRelative().SetDelay(0.5f).SetEase(Ease::Linear).OnStart([&] { ++starts; });

  RunSeconds(0.25);
  // Start and relative end are read when the delay is over: 5 and 5 + 1 = 6. Values taken at
  // creation would have ended at 1.
  t.SetLocalPosition({5, 0, 0});  // moved by someone else while the tween waits
  RunSeconds(0.25);
  EXPECT_EQ(t.localPosition(), Vector3(5, 0, 0));
  // The start callback belongs to the end of the delay, not to the creation of the tween.
  EXPECT_EQ(starts, 1);

  RunSeconds(0.25);
  EXPECT_NEAR(t.localPosition().x, 5.5f, 1e-4f);
  RunSeconds(0.25);
  EXPECT_EQ(t.localPosition(), Vector3(6, 0, 0));
  EXPECT_EQ(starts, 1);
}

TEST_F(TweenMotion, YoyoScaleOfTwoLoopsGrowsAndReturnsToItsStart) {
  Transform& t = NewTransform();
  int completions = 0;
  Tweens::Scale(t, 1.2f, 2.f).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completions; });

  RunSeconds(2);
  EXPECT_NEAR(t.localScale().x, 1.2f, 1e-4f);
  RunSeconds(1);  // halfway back, eased backwards in time
  // The return plays the curve backwards: at half time out-quad gives 0.75, so 1 + 0.2 · 0.75 =
  // 1.15. Easing the way back afresh would give 1.05.
  EXPECT_NEAR(t.localScale().y, 1.15f, 1e-4f);
  RunSeconds(1);
  EXPECT_EQ(t.localScale(), Vector3(1));
  EXPECT_EQ(completions, 1);
  RunSeconds(1);
  EXPECT_EQ(t.localScale(), Vector3(1));
}

TEST_F(TweenMotion, RestartLoopsBeginAgainFromTheStartValue) {
  Transform& t = NewTransform();
  int completions = 0;
  Tweens::LocalMove(t, {1, 0, 0}, 1.f).SetEase(Ease::Linear).SetLoops(3).OnComplete([&] { ++completions; });

  RunSeconds(1.5);
  EXPECT_NEAR(t.localPosition().x, 0.5f, 1e-4f);
  // 2.75 seconds in total is three quarters into the third loop, which started again from 0.
  RunSeconds(1.25);
  EXPECT_NEAR(t.localPosition().x, 0.75f, 1e-4f);
  EXPECT_EQ(completions, 0);
  RunSeconds(0.25);
  // The last loop stays on its end value instead of jumping back to the start.
  EXPECT_EQ(t.localPosition().x, 1.f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenMotion, EndlessLoopsRunUntilKilledAndCannotBeCompleted) {
  Transform& t = NewTransform();
  TweenHandle h = Tweens::Scale(t, 2.f, 0.5f).SetLoops(-1, LoopType::Yoyo);
  // 10.25 / 0.5 = 20.5 loops. After 20 the next runs forward, and its half gives 1 + 0.75 = 1.75.
  RunSeconds(10.25);
  EXPECT_TRUE(h.IsActive());
  EXPECT_NEAR(t.localScale().x, 1.75f, 1e-3f);  // forward loop, half way
  // Without a last loop there is no end to jump to, so the tween keeps running until it is killed.
  h.Complete();
  EXPECT_TRUE(h.IsActive());
  h.Kill();
  EXPECT_FALSE(h.IsActive());
  Vector3 frozen = t.localScale();
  RunSeconds(0.2);
  EXPECT_EQ(t.localScale(), frozen);
}

TEST_F(TweenMotion, FastBeyond360TurnsTheWholeAngle) {
  Transform& t = NewTransform();
  Tweens::Rotate(t, {0, 360, 0}, 2.f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  RunSeconds(1);
  EXPECT_NEAR(t.eulerAngles().y, 180.f, 1e-2f);
  RunSeconds(0.5);
  EXPECT_NEAR(t.eulerAngles().y, 270.f, 1e-2f);
  RunSeconds(0.5);
  // A full turn is the same rotation as none, so the angle between them is compared rather than
  // Euler numbers, which could read 0 or 360.
  EXPECT_NEAR(AngleBetween(t.rotation(), IdentityRotation()), 0.f, 1e-2f);
}

TEST_F(TweenMotion, FastBeyond360GoesBelowZeroForANegativeTarget) {
  // The globe's turn: from its present angles to y - 180, travelling the full half turn backwards.
  Transform& t = NewTransform();
  t.SetEulerAngles({0, 90, 0});
  Tweens::Rotate(t, {0, 90 - 180, 0}, 2.f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  RunSeconds(0.5);
  // A quarter of the way from 90 to -90 is 45; three quarters is -45, which reads back as 315.
  EXPECT_NEAR(t.eulerAngles().y, 45.f, 1e-2f);
  RunSeconds(1);
  EXPECT_NEAR(t.eulerAngles().y, 315.f, 1e-2f);
  RunSeconds(0.5);
  EXPECT_NEAR(AngleBetween(t.rotation(), Euler(0, 270, 0)), 0.f, 1e-2f);
}

TEST_F(TweenMotion, FastRotationTakesTheShortestWay) {
  Transform& full = NewTransform("full");
  Transform& back = NewTransform("back");
  Tweens::Rotate(full, {0, 360, 0}, 2.f, RotateMode::Fast).SetEase(Ease::Linear);
  Tweens::LocalRotate(back, {0, 270, 0}, 2.f).SetEase(Ease::Linear);  // Fast is the default
  RunSeconds(1);
  // At half time still unturned: the shortest way to 360 degrees is no turn at all.
  EXPECT_NEAR(AngleBetween(full.rotation(), IdentityRotation()), 0.f, 1e-2f);
  EXPECT_NEAR(back.localEulerAngles().y, 315.f, 1e-2f);  // -45: a quarter turn backwards, not three forwards
  RunSeconds(1);
  EXPECT_NEAR(AngleBetween(back.localRotation(), Euler(0, 270, 0)), 0.f, 1e-2f);
}

TEST_F(TweenMotion, LocalJumpHopsAndEndsExactlyAtTheEnd) {
  Transform& t = NewTransform();
  t.SetLocalPosition({1, 0.5f, 0});
  Tweens::LocalJump(t, {5, 0.5f, 2}, 2.f, 2, 1.f);
  std::vector<float> heights;
  for (int frame = 0; frame < 60; ++frame) {
    RunFrames(1);
    // Index i holds the height after frame i + 1, so index 14 is a quarter of a second.
    heights.push_back(t.localPosition().y);
  }
  EXPECT_NEAR(heights[14], 2.5f, 1e-3f);  // top of the first hop at a quarter
  EXPECT_NEAR(heights[29], 0.5f, 1e-3f);  // back down between the hops
  EXPECT_NEAR(heights[44], 2.5f, 1e-3f);
  for (float h : heights) EXPECT_GE(h, 0.5f - 1e-4f);
  EXPECT_EQ(t.localPosition(), Vector3(5, 0.5f, 2));
}

TEST_F(TweenMotion, NegativeJumpPowerDipsAndComesBack) {
  Transform& t = NewTransform();
  t.SetLocalPosition({0, 3, 0});
  int completions = 0;
  // Start and end are the same point, so the movement comes from the hop alone: 3 - 5 = -2 at its
  // middle.
  Tweens::LocalJump(t, t.localPosition(), -5.f, 1, 4.f).OnComplete([&] { ++completions; });
  RunSeconds(2);
  EXPECT_NEAR(t.localPosition().y, -2.f, 1e-3f);
  RunSeconds(2);
  EXPECT_EQ(t.localPosition(), Vector3(0, 3, 0));
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenMotion, ValueFollowsTheEaseAndEndsOnTheTarget) {
  std::vector<float> seen;
  Tweens::Value(0.2f, 0.9f, 1.f, [&](float v) { seen.push_back(v); });
  RunSeconds(1);
  // One call per frame and none for the start value. The 30th value is 0.2 + 0.7 · 0.75 = 0.725.
  ASSERT_EQ(seen.size(), 60u);
  EXPECT_NEAR(seen[29], 0.2f + 0.7f * 0.75f, 1e-4f);
  EXPECT_EQ(seen.back(), 0.9f);
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]);
}

TEST_F(TweenMotion, RealTimeTweensRunWhileTheGameIsStopped) {
  Transform& game = NewTransform("game");
  Transform& real = NewTransform("real");
  Time::timeScale = 0;
  Tweens::LocalMove(game, {1, 0, 0}, 0.5f);
  // True makes the tween follow unscaled time; the other one stays at its start because game time
  // stands still.
  Tweens::LocalMove(real, {1, 0, 0}, 0.5f).SetUpdate(true);
  RunSeconds(0.5);
  EXPECT_EQ(game.localPosition(), Vector3(0));
  EXPECT_EQ(real.localPosition(), Vector3(1, 0, 0));
}

}  // namespace
}  // namespace sky
