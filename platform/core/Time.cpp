/*
 * Advance turns one real frame duration into the scaled and unscaled clocks, and Reset returns
 * them all to their starting values.
 */
#include "platform/core/Time.h"

namespace sky {

float Time::deltaTime = 0;
float Time::unscaledDeltaTime = 0;
float Time::smoothDeltaTime = 0;
float Time::time = 0;
float Time::unscaledTime = 0;
double Time::realtimeSinceStartup = 0;
float Time::timeScale = 1;
std::uint64_t Time::frameCount = 0;

namespace {
double gameTime = 0;  // accumulated in double so long sessions keep their precision
}

void Time::Reset() {
  deltaTime = unscaledDeltaTime = smoothDeltaTime = time = unscaledTime = 0;
  realtimeSinceStartup = 0;
  gameTime = 0;
  timeScale = 1;
  frameCount = 0;
}

void Time::Advance(double realDeltaSeconds) {
  if (realDeltaSeconds < 0) realDeltaSeconds = 0;
  unscaledDeltaTime = static_cast<float>(realDeltaSeconds);
  // A negative scale counts as 0, so game time can pause but not run backwards.
  deltaTime = unscaledDeltaTime * (timeScale < 0 ? 0 : timeScale);
  // The first frame is taken as is; later ones move a fifth of the way: 0.016 followed by 0.1
  // gives 0.0328.
  smoothDeltaTime = frameCount == 0 ? deltaTime : smoothDeltaTime + (deltaTime - smoothDeltaTime) * 0.2f;
  gameTime += deltaTime;
  time = static_cast<float>(gameTime);
  realtimeSinceStartup += realDeltaSeconds;
  unscaledTime = static_cast<float>(realtimeSinceStartup);
  ++frameCount;
}

}  // namespace sky
