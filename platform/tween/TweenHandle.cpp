/*
 * Changes or ends a tween through a handle that may outlive it. Setters and actions first ask
 * Live(), which gives the tween only while its storage exists and its slot still holds the same
 * tween; otherwise the call does nothing. Setters write straight into the Tween that the runner
 * steps, while Kill and Complete go through the runner.
 */
#include "platform/tween/TweenHandle.h"

#include <utility>

#include "platform/tween/TweenRunner.h"

namespace sky {

TweenHandle::TweenHandle(TweenRunner& runner, Tween& tween, std::weak_ptr<void> storageLife)
    : runner_(&runner), tween_(&tween), id_(tween.id), storageLife_(std::move(storageLife)) {}

Tween* TweenHandle::Live() const {
  // The storage check comes first: with the runner gone, tween_ points at freed memory and even
  // its id must not be read.
  if (!tween_ || storageLife_.expired()) return nullptr;
  // Slots are reused under a new id, so a handle to tween 5 stays dead when its slot later holds
  // tween 9.
  return tween_->id == id_ && tween_->alive ? tween_ : nullptr;
}

// Also resets the parameter, so one set for an earlier ease does not carry over.
TweenHandle TweenHandle::SetEase(Ease ease) const { return SetEase(ease, DefaultEaseParameter(ease)); }

TweenHandle TweenHandle::SetEase(Ease ease, float parameter) const {
  if (Tween* t = Live()) {
    t->ease = ease;
    t->easeParameter = parameter;
  }
  return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
  // The runner reads the delay only until the tween starts; negative values become 0.
  if (Tween* t = Live(); t && !t->started) t->delay = seconds > 0 ? seconds : 0;
  return *this;
}

TweenHandle TweenHandle::SetLoops(int count, LoopType type) const {
  if (Tween* t = Live()) {
    // -3 becomes -1 (endless), 0 becomes 1, 4 stays 4.
    t->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
    t->loopType = type;
  }
  return *this;
}

TweenHandle TweenHandle::SetId(std::string tag) const {
  if (Tween* t = Live()) t->tag = std::move(tag);
  return *this;
}

TweenHandle TweenHandle::SetUpdate(bool ignoreTimeScale) const {
  if (Tween* t = Live()) t->ignoreTimeScale = ignoreTimeScale;
  return *this;
}

TweenHandle TweenHandle::SetRelative(bool relative) const {
  // The track takes this flag once, when it begins, so a later change would have no effect.
  if (Tween* t = Live(); t && !t->started) t->relative = relative;
  return *this;
}

TweenHandle TweenHandle::SetTarget(Object& target) const {
  if (Tween* t = Live()) t->BindTarget(target);
  return *this;
}

TweenHandle TweenHandle::OnStart(std::function<void()> callback) const {
  if (Tween* t = Live()) t->onStart = std::move(callback);
  return *this;
}

TweenHandle TweenHandle::OnUpdate(std::function<void()> callback) const {
  if (Tween* t = Live()) t->onUpdate = std::move(callback);
  return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
  if (Tween* t = Live()) t->onComplete = std::move(callback);
  return *this;
}

void TweenHandle::Kill(bool complete) const {
  if (Tween* t = Live()) runner_->Kill(*t, complete);
}

void TweenHandle::Complete() const {
  if (Tween* t = Live()) runner_->Complete(*t);
}

}  // namespace sky
