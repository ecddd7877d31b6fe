/*
 * Builds tweens for the current engine's TweenRunner. Each factory wraps what it changes in a
 * track and hands it to Start, which takes a tween from the runner, fills in duration, track and
 * target, and returns a handle for further settings. The runner later calls the track's Begin
 * once, when the delay is over, and then Apply with the eased progress. Tracks that read a start
 * value do so in Begin, so changes made to the object during the delay count. A delayed call is a
 * tween without a track.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TextReveal.h"
#include "platform/tween/TweenRunner.h"

namespace sky {
namespace {

// Looked up on every call, so it follows a change of the current engine.
TweenRunner& Runner() { return Engine::Current().System<TweenRunner>(); }

// Lands exactly on the end value at full progress (start + (end - start) need not equal end in floats).
template <class T>
T Interpolate(T start, T end, float eased) {
  // Progress is not clamped: an ease that reaches 1.1 takes a value going from 0 to 10 up to 11.
  return eased == 1.f ? end : start + (end - start) * eased;
}

// Position or scale of a transform, read at the start and set along a straight line.
class Vector3Track : public TweenTrack {
 public:
  using Getter = Vector3 (Transform::*)() const;
  using Setter = void (Transform::*)(Vector3);
  Vector3Track(Transform& transform, Getter get, Setter set, Vector3 end)
      : transform_(transform), get_(get), set_(set), end_(end) {}
  void Begin(bool relative) override {
    start_ = (transform_.*get_)();
    // Turns the offset into an absolute end, once: start x 1 and offset 2 give end 3. Loops do not
    // call Begin again, so they repeat the same path instead of adding up.
    if (relative) end_ += start_;
  }
  void Apply(float eased) override { (transform_.*set_)(Interpolate(start_, end_, eased)); }

 private:
  // Not owned; the tween is bound to the transform's game object, and the runner checks that
  // target at the start of each step.
  Transform& transform_;
  Getter get_;
  Setter set_;
  Vector3 start_{0}, end_;
};

// One coordinate of a position; the others stay free for anything else to change meanwhile.
class AxisTrack : public TweenTrack {
 public:
  AxisTrack(Transform& transform, Vector3Track::Getter get, Vector3Track::Setter set, int axis, float end)
      : transform_(transform), get_(get), set_(set), axis_(axis), end_(end) {}
  void Begin(bool relative) override {
    start_ = (transform_.*get_)()[axis_];
    if (relative) end_ += start_;
  }
  void Apply(float eased) override {
    // Read anew at each step: writing back the vector seen in Begin would undo what others did to
    // the other two coordinates.
    Vector3 v = (transform_.*get_)();
    v[axis_] = Interpolate(start_, end_, eased);
    (transform_.*set_)(v);
  }

 private:
  Transform& transform_;
  Vector3Track::Getter get_;
  Vector3Track::Setter set_;
  // Index into the vector: 0 is x, 1 is y, 2 is z.
  int axis_;
  float start_ = 0, end_;
};

// Turns a transform in one of two ways: Fast blends the start and end quaternions, the other mode
// blends Euler angles and builds a rotation from them at each step. Only the second can show whole
// turns, since a quaternion does not keep them: from (0, 0, 0) to (0, 360, 0) it passes 180
// degrees halfway, while Fast has start and end at the same orientation and stays put.
class RotationTrack : public TweenTrack {
 public:
  using Getter = Quaternion (Transform::*)() const;
  using Setter = void (Transform::*)(Quaternion);
  RotationTrack(Transform& transform, Getter get, Setter set, Vector3 endEuler, RotateMode mode)
      : transform_(transform), get_(get), set_(set), endEuler_(endEuler), mode_(mode) {}
  void Begin(bool relative) override {
    startRotation_ = (transform_.*get_)();
    startEuler_ = EulerAngles(startRotation_);
    // Adds angle by angle, which is not the same as applying one rotation after the other.
    if (relative) endEuler_ += startEuler_;
    endRotation_ = Euler(endEuler_);
  }
  void Apply(float eased) override {
    // slerp takes the shorter arc; at full progress the stored end is set as it is, free of
    // rounding.
    if (mode_ == RotateMode::Fast)
      (transform_.*set_)(eased == 1.f ? endRotation_ : glm::slerp(startRotation_, endRotation_, eased));
    else
      (transform_.*set_)(Euler(Interpolate(startEuler_, endEuler_, eased)));
  }

 private:
  Transform& transform_;
  Getter get_;
  Setter set_;
  Vector3 endEuler_;
  RotateMode mode_;
  Quaternion startRotation_{1, 0, 0, 0}, endRotation_{1, 0, 0, 0};
  Vector3 startEuler_{0};
};

// A straight move to the end with numJumps parabolic hops on top; at each hop's middle the object is
// jumpPower above the line.
class JumpTrack : public TweenTrack {
 public:
  // Fewer than one jump counts as one, so there is an arc even for 0.
  JumpTrack(Transform& transform, Vector3 end, float power, int jumps)
      : transform_(transform), end_(end), power_(power), jumps_(jumps < 1 ? 1 : jumps) {}
  void Begin(bool relative) override {
    start_ = transform_.localPosition();
    if (relative) end_ += start_;
  }
  void Apply(float eased) override {
    Vector3 p = Interpolate(start_, end_, eased);
    // The whole part counts finished hops, the fraction is the place within the current one. With
    // 2 jumps, progress 0.25 gives 0.5, the top of the first hop.
    float hops = eased * static_cast<float>(jumps_);
    float within = hops - std::floor(hops);
    // 4 * w * (1 - w) is 0 at both ends of a hop and 1 in its middle. At full progress the
    // fraction is 0, so the object lands exactly on the end.
    p.y += power_ * 4 * within * (1 - within);
    transform_.SetLocalPosition(p);
  }

 private:
  Transform& transform_;
  Vector3 start_{0}, end_;
  float power_;
  int jumps_;
};

// Feeds a number to a callback. Its start is given by the caller, so Begin has nothing to read.
class ValueTrack : public TweenTrack {
 public:
  ValueTrack(float from, float to, std::function<void(float)> onValue)
      : from_(from), to_(to), onValue_(std::move(onValue)) {}
  void Begin(bool relative) override {
    // With from 5 and to 3, a relative tween runs from 5 to 8.
    if (relative) to_ += from_;
  }
  void Apply(float eased) override {
    // Calling an empty std::function would throw.
    if (onValue_) onValue_(Interpolate(from_, to_, eased));
  }

 private:
  float from_, to_;
  std::function<void(float)> onValue_;
};

// Sets the text only when the number of shown characters changes.
class TextTrack : public TweenTrack {
 public:
  TextTrack(std::function<void(const std::string&)> setText, std::string fullText, bool richText)
      : setText_(std::move(setText)), reveal_(std::move(fullText), richText) {}
  // The text has no start value, and the relative setting has no meaning here.
  void Begin(bool) override {}
  void Apply(float eased) override {
    const auto total = static_cast<double>(reveal_.visibleCount());
    // Clamped because an ease may leave 0 to 1, and a negative count must not be turned into an
    // unsigned one.
    double exact = std::clamp(static_cast<double>(eased), 0.0, 1.0) * total;
    // The small margin makes up for float rounding: 0.7f of 10 characters is just under 7 and
    // would otherwise show 6.
    auto shown = static_cast<std::size_t>(std::floor(exact + 1e-4));
    if (shown == shown_) return;
    shown_ = shown;
    if (setText_) setText_(reveal_.Prefix(shown));
  }

 private:
  std::function<void(const std::string&)> setText_;
  TextReveal reveal_;
  // The largest size_t, which matches no real count, so the first Apply sets the text even when it
  // shows 0 characters.
  std::size_t shown_ = static_cast<std::size_t>(-1);
};

// Common end of the factories. The tween first moves in a later runner pass, so settings chained
// onto the returned handle are in place before it begins. A null target leaves it unbound, to be
// ended when the scene unloads.
TweenHandle Start(Object* target, float duration, std::unique_ptr<TweenTrack> track) {
  TweenRunner& runner = Runner();
  Tween& tween = runner.Create();
  // With duration 0 a tween that is not endless finishes in its first step after the delay.
  tween.duration = duration > 0 ? duration : 0;
  tween.track = std::move(track);
  if (target) tween.BindTarget(*target);
  return runner.HandleOf(tween);
}

TweenHandle StartVector3(Transform& transform, Vector3Track::Getter get, Vector3Track::Setter set, Vector3 end,
                         float duration) {
  // Bound to the game object, not the transform; Kill(Transform&) looks for the same key.
  return Start(&transform.gameObject(), duration, std::make_unique<Vector3Track>(transform, get, set, end));
}

TweenHandle StartRotation(Transform& transform, RotationTrack::Getter get, RotationTrack::Setter set, Vector3 end,
                          float duration, RotateMode mode) {
  return Start(&transform.gameObject(), duration, std::make_unique<RotationTrack>(transform, get, set, end, mode));
}

}  // namespace

namespace Tweens {

TweenHandle Move(Transform& transform, Vector3 worldTarget, float duration) {
  return StartVector3(transform, &Transform::position, &Transform::SetPosition, worldTarget, duration);
}

TweenHandle LocalMove(Transform& transform, Vector3 localTarget, float duration) {
  return StartVector3(transform, &Transform::localPosition, &Transform::SetLocalPosition, localTarget, duration);
}

TweenHandle MoveY(Transform& transform, float worldY, float duration) {
  return Start(&transform.gameObject(), duration,
               std::make_unique<AxisTrack>(transform, &Transform::position, &Transform::SetPosition, 1, worldY));
}

TweenHandle LocalMoveY(Transform& transform, float localY, float duration) {
  auto track = std::make_unique<AxisTrack>(transform, &Transform::localPosition, &Transform::SetLocalPosition, 1, localY);
  return Start(&transform.gameObject(), duration, std::move(track));
}

TweenHandle Rotate(Transform& transform, Vector3 worldEulerTarget, float duration, RotateMode mode) {
  return StartRotation(transform, &Transform::rotation, &Transform::SetRotation, worldEulerTarget, duration, mode);
}

TweenHandle LocalRotate(Transform& transform, Vector3 localEulerTarget, float duration, RotateMode mode) {
  return StartRotation(transform, &Transform::localRotation, &Transform::SetLocalRotation, localEulerTarget,
                       duration, mode);
}

TweenHandle Scale(Transform& transform, Vector3 localScaleTarget, float duration) {
  return StartVector3(transform, &Transform::localScale, &Transform::SetLocalScale, localScaleTarget, duration);
}

TweenHandle Scale(Transform& transform, float uniformScaleTarget, float duration) {
  // The one-argument Vector3 puts the number in all three coordinates.
  return Scale(transform, Vector3(uniformScaleTarget), duration);
}

// Linear gives every hop the same time: 2 hops in 1 second take half a second each. A chained
// SetEase replaces it.
TweenHandle LocalJump(Transform& transform, Vector3 endLocal, float jumpPower, int numJumps, float duration) {
  return Start(&transform.gameObject(), duration,
               std::make_unique<JumpTrack>(transform, endLocal, jumpPower, numJumps))
      .SetEase(Ease::Linear);
}

// Without a target, killing by object cannot find this tween; it needs a tag or its handle.
TweenHandle Value(float from, float to, float duration, std::function<void(float)> onValue) {
  return Start(nullptr, duration, std::make_unique<ValueTrack>(from, to, std::move(onValue)));
}

TweenHandle Value(Object& target, float from, float to, float duration, std::function<void(float)> onValue) {
  return Start(&target, duration, std::make_unique<ValueTrack>(from, to, std::move(onValue)));
}

// The tween is only bound to target; the text goes out through setText alone.
TweenHandle Text(Object& target, std::function<void(const std::string&)> setText, std::string fullText,
                 float duration, bool richText) {
  return Start(&target, duration, std::make_unique<TextTrack>(std::move(setText), std::move(fullText), richText))
      .SetEase(Ease::Flash);
}

// The wait is the tween's duration, not its delay, so a chained SetDelay(1) on a 2 second call
// makes it 3. The callback is the completion: a plain kill drops it, a kill with complete runs it
// at once.
TweenHandle DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
  return Start(nullptr, delay, nullptr).SetUpdate(ignoreTimeScale).OnComplete(std::move(callback));
}

// An endless tween has no final value to go to, so even with complete it just stops, without its
// completion.
int Kill(const std::string& tag, bool complete) { return Runner().KillTagged(tag, complete); }
// Stops whatever is bound to the game object, including value and text tweens given that object as
// target.
int Kill(Transform& target, bool complete) { return Runner().KillTarget(target.gameObject(), complete); }
int Kill(Object& target, bool complete) { return Runner().KillTarget(target, complete); }
// This includes pending delayed calls.
void KillAll(bool complete) { Runner().KillAll(complete); }
bool IsTweening(const std::string& tag) { return Runner().IsTweening(tag); }

}  // namespace Tweens
}  // namespace sky
