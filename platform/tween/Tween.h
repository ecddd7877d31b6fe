#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Object.h"
#include "platform/tween/Ease.h"

namespace sky {

enum class LoopType {
  Restart,  // every loop starts again from the start value
  Yoyo,     // every other loop runs backwards, from the end value to the start value
};

using TweenId = std::uint64_t;

// What a tween changes: it reads its start values when the tween starts (after its delay) and then
// shows the eased progress, 0 at the start value and 1 at the end value (eases may overshoot).
class TweenTrack {
 public:
  virtual ~TweenTrack() = default;
  virtual void Begin(bool relative) = 0;
  virtual void Apply(float eased) = 0;
};

// One tween as the runner stores it: its settings, its track and how far it has run. Game code
// reaches it only through a TweenHandle.
struct Tween {
  TweenId id = 0;  // 0 while the slot is free
  bool alive = false;

  float duration = 0;
  float delay = 0;
  Ease ease = Ease::OutQuad;
  float easeParameter = DefaultEaseParameter(Ease::OutQuad);
  int loops = 1;  // below zero: endless
  LoopType loopType = LoopType::Restart;
  std::string tag;
  bool ignoreTimeScale = false;
  bool relative = false;

  // The object the tween works on: once it is destroyed the tween stops without a callback.
  bool hasTarget = false;
  Ref<Object> target;
  const Object* targetKey = nullptr;  // for kill by target

  std::unique_ptr<TweenTrack> track;  // none for a delayed call
  std::function<void()> onStart, onUpdate, onComplete;

  bool started = false;
  double delayElapsed = 0;
  double elapsed = 0;  // since the start, over all loops

  bool endless() const { return loops < 0; }
  bool targetAlive() const { return !hasTarget || target; }
  void BindTarget(Object& object) {
    hasTarget = true;
    target = Ref<Object>(&object);
    targetKey = &object;
  }
};

}  // namespace sky
