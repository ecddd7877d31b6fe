/*
 * Gives the tween tests an engine of their own, advanced by hand in fixed steps, so a tween's
 * progress depends on the number of frames run and not on the clock.
 */
#pragma once
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/tween/TweenRunner.h"
#include "platform/tween/Tweens.h"

namespace sky {

// A real engine run in 60 Hz frames.
class TweenTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  // The time scale is static and outlives the engine, so a changed value would leak into the next
  // test.
  void TearDown() override { Time::timeScale = 1; }

  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(kFrame);
  }
  // Rounded, because truncating a product just below a whole number would lose a frame.
  void RunSeconds(double seconds) { RunFrames(static_cast<int>(std::lround(seconds * 60))); }
  Transform& NewTransform(const char* name = "object") { return engine.CreateObject(name)->transform(); }
  TweenRunner& runner() { return engine.System<TweenRunner>(); }

  // Degrees between two rotations.
  static float AngleBetween(Quaternion a, Quaternion b) {
    // A quaternion and its negative are the same rotation, hence abs; min keeps rounding above 1
    // from turning acos into NaN.
    float dot = std::min(1.f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return 2 * std::acos(dot) * Mathf::Rad2Deg;
  }

  Engine engine;
};

}  // namespace sky
