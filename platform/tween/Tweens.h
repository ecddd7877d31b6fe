#pragma once
#include <functional>
#include <string>

#include "platform/core/Math.h"
#include "platform/tween/TweenHandle.h"

namespace sky {

class Object;
class Transform;

enum class RotateMode {
  Fast,           // the shortest way to the end rotation
  FastBeyond360,  // the full difference of the Euler angles: a target of (0, 360, 0) turns a whole circle
};

// The engine's tweening facility, acting on the current engine's TweenRunner. Tweens of a transform
// stop silently once its object is destroyed; others can be bound to an object with SetTarget.
// The default ease is OutQuad (jumps: Linear; text typing: Flash).
namespace Tweens {

TweenHandle Move(Transform& transform, Vector3 worldTarget, float duration);
TweenHandle LocalMove(Transform& transform, Vector3 localTarget, float duration);
// Only the height; x and z stay free.
TweenHandle MoveY(Transform& transform, float worldY, float duration);
TweenHandle LocalMoveY(Transform& transform, float localY, float duration);
TweenHandle Rotate(Transform& transform, Vector3 worldEulerTarget, float duration, RotateMode mode = RotateMode::Fast);
TweenHandle LocalRotate(Transform& transform, Vector3 localEulerTarget, float duration,
                        RotateMode mode = RotateMode::Fast);
TweenHandle Scale(Transform& transform, Vector3 localScaleTarget, float duration);
TweenHandle Scale(Transform& transform, float uniformScaleTarget, float duration);
// Hops numJumps times (parabolic, jumpPower high; negative dips) while moving to endLocal.
TweenHandle LocalJump(Transform& transform, Vector3 endLocal, float jumpPower, int numJumps, float duration);

TweenHandle Value(float from, float to, float duration, std::function<void(float)> onValue);
TweenHandle Value(Object& target, float from, float to, float duration, std::function<void(float)> onValue);
// Types fullText out character by character (UTF-8 code points), from empty to the whole text.
TweenHandle Text(Object& target, std::function<void(const std::string&)> setText, std::string fullText,
                 float duration, bool richText = false);

// Calls back after delay seconds of game time, or of real time with ignoreTimeScale.
TweenHandle DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = false);

// Kill returns how many tweens it stopped; with complete they end on their end value and complete first.
int Kill(const std::string& tag, bool complete = false);
int Kill(Transform& target, bool complete = false);
int Kill(Object& target, bool complete = false);
void KillAll(bool complete = false);
bool IsTweening(const std::string& tag);

}  // namespace Tweens
}  // namespace sky
