#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/tween/Tween.h"

namespace sky {

class TweenRunner;

// A safe way to reach a tween that may already be gone: a handle remembers the tween's id, and every
// setter or action is a no-op once that tween has completed or been killed (or its engine is gone).
// Setters return the handle so they chain: Tweens::Move(t, p, 0.3f).SetEase(Ease::OutBack).OnComplete(f).
class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(TweenRunner& runner, Tween& tween, std::weak_ptr<void> storageLife);

  TweenHandle SetEase(Ease ease) const;
  TweenHandle SetEase(Ease ease, float parameter) const;  // overshoot, amplitude or flash count
  TweenHandle SetDelay(float seconds) const;               // only before the tween has started
  TweenHandle SetLoops(int count, LoopType type = LoopType::Restart) const;  // -1: endless
  TweenHandle SetId(std::string tag) const;
  TweenHandle SetUpdate(bool ignoreTimeScale) const;  // true: runs in real time
  TweenHandle SetRelative(bool relative = true) const;  // the end value is an offset from the start value
  TweenHandle SetTarget(Object& target) const;          // stop silently once this object is destroyed
  TweenHandle OnStart(std::function<void()> callback) const;
  TweenHandle OnUpdate(std::function<void()> callback) const;
  TweenHandle OnComplete(std::function<void()> callback) const;

  bool IsActive() const { return Live() != nullptr; }
  // Stops the tween; with complete, first sends it to its end value and runs its completion.
  void Kill(bool complete = false) const;
  // Sends the tween to its end value, runs its completion and removes it (endless loops: nothing).
  void Complete() const;
  TweenId id() const { return id_; }

 private:
  Tween* Live() const;

  TweenRunner* runner_ = nullptr;
  Tween* tween_ = nullptr;
  TweenId id_ = 0;
  std::weak_ptr<void> storageLife_;
};

}  // namespace sky
