#pragma once
#include <cstdint>

namespace sky {

// The frame clock, set by the engine at the start of each frame.
struct Time {
  static float deltaTime;          // scaled by timeScale
  static float unscaledDeltaTime;
  static float smoothDeltaTime;    // deltaTime smoothed over recent frames
  static float time;               // game time since start (scaled)
  static float unscaledTime;
  static double realtimeSinceStartup;  // real time, never scaled
  static float timeScale;
  static std::uint64_t frameCount;
  static void Reset();
  static void Advance(double realDeltaSeconds);
};

}  // namespace sky
