#include "platform/tween/TweenRunner.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Time.h"

namespace sky {
namespace {

// Frame times add up in float steps; a tween counts as done when it is within this of its end.
constexpr double kTimeEpsilon = 1e-5;

void Call(const std::function<void()>& callback) {
  if (!callback) return;
  auto copy = callback;  // the callback may replace itself through a handle
  copy();
}

}  // namespace

TweenRunner::TweenRunner(Engine& engine) {
  engine.sceneUnloading.AddListener([this] { KillMatching([](const Tween& t) { return !t.hasTarget; }, false); });
}

Tween& TweenRunner::Create() {
  Tween* slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
    *slot = Tween{};
  } else {
    slot = &slots_.emplace_back();
  }
  slot->id = nextId_++;
  slot->alive = true;
  active_.push_back(slot);
  return *slot;
}

void TweenRunner::OnStage(FrameStage stage) {
  if (stage == FrameStage::Tweens) Tick(Time::deltaTime, Time::unscaledDeltaTime);
}

// A tween bound to the component ends with it; its callbacks go at the next pass.
void TweenRunner::OnComponentDestroyed(Component& component) { KillTarget(component, false); }

void TweenRunner::Tick(float deltaTime, float unscaledDeltaTime) {
  const std::size_t count = active_.size();  // tweens created during the pass wait for the next frame
  for (std::size_t i = 0; i < count; ++i) {
    Tween& tween = *active_[i];
    if (tween.alive) Step(tween, tween.ignoreTimeScale ? unscaledDeltaTime : deltaTime);
  }
  ReleaseFinished();
}

void TweenRunner::Step(Tween& tween, double seconds) {
  if (!tween.targetAlive()) {
    tween.alive = false;
    return;
  }
  if (!tween.started) {
    tween.delayElapsed += seconds;
    if (tween.delayElapsed < tween.delay - kTimeEpsilon) return;
    seconds = std::max(0.0, tween.delayElapsed - tween.delay);  // the rest of the frame counts
    Begin(tween);
    if (!tween.alive) return;
  }
  tween.elapsed += seconds;
  if (!tween.endless() && tween.elapsed >= static_cast<double>(tween.duration) * tween.loops - kTimeEpsilon)
    Finish(tween);
  else
    Show(tween);
}

void TweenRunner::Begin(Tween& tween) {
  tween.started = true;
  if (tween.track) tween.track->Begin(tween.relative);
  Call(tween.onStart);
}

void TweenRunner::Show(Tween& tween) {
  const double duration = tween.duration;
  float eased = 1;
  if (duration > 0) {
    double within = std::fmod(tween.elapsed, duration) / duration;
    bool backwards = tween.loopType == LoopType::Yoyo && std::fmod(tween.elapsed, 2 * duration) >= duration;
    eased = EvaluateEase(tween.ease, static_cast<float>(backwards ? 1 - within : within), tween.easeParameter);
  }
  if (tween.track) tween.track->Apply(eased);
  Call(tween.onUpdate);
}

// The last loop ends on the end value, or on the start value when it is a backward yoyo loop.
void TweenRunner::Finish(Tween& tween) {
  bool endsBackwards = tween.loopType == LoopType::Yoyo && tween.loops % 2 == 0;
  if (tween.track) tween.track->Apply(endsBackwards ? 0.f : 1.f);
  Call(tween.onUpdate);
  if (!tween.alive) return;  // killed by its update callback
  tween.alive = false;       // before the completion, so it runs once
  auto completion = std::move(tween.onComplete);
  tween.onComplete = nullptr;
  if (completion) completion();
}

void TweenRunner::Complete(Tween& tween) {
  if (!tween.alive || tween.endless()) return;
  if (!tween.targetAlive()) {
    tween.alive = false;
    return;
  }
  if (!tween.started) {
    Begin(tween);
    if (!tween.alive) return;
  }
  Finish(tween);
}

void TweenRunner::Kill(Tween& tween, bool complete) {
  if (complete) Complete(tween);
  tween.alive = false;
}

template <class Match>
int TweenRunner::KillMatching(Match match, bool complete) {
  // Only the tweens running now: completions may start new ones that match too.
  const std::size_t count = active_.size();
  int killed = 0;
  for (std::size_t i = 0; i < count; ++i) {
    Tween& tween = *active_[i];
    if (!tween.alive || !match(tween)) continue;
    Kill(tween, complete);
    ++killed;
  }
  return killed;
}

int TweenRunner::KillTagged(const std::string& tag, bool complete) {
  return KillMatching([&tag](const Tween& t) { return t.tag == tag; }, complete);
}

int TweenRunner::KillTarget(const Object& target, bool complete) {
  return KillMatching([&target](const Tween& t) { return t.targetKey == &target; }, complete);
}

void TweenRunner::KillAll(bool complete) {
  KillMatching([](const Tween&) { return true; }, complete);
}

bool TweenRunner::IsTweening(const std::string& tag) const {
  return std::any_of(active_.begin(), active_.end(),
                     [&tag](const Tween* t) { return t->alive && t->targetAlive() && t->tag == tag; });
}

std::size_t TweenRunner::activeCount() const {
  return static_cast<std::size_t>(
      std::count_if(active_.begin(), active_.end(), [](const Tween* t) { return t->alive && t->targetAlive(); }));
}

void TweenRunner::ReleaseFinished() {
  std::erase_if(active_, [this](Tween* t) {
    if (t->alive) return false;
    t->id = 0;
    t->track.reset();  // let go of what the callbacks captured
    t->onStart = t->onUpdate = t->onComplete = nullptr;
    free_.push_back(t);
    return true;
  });
}

}  // namespace sky
