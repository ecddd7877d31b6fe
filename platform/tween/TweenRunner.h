#pragma once
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenHandle.h"

namespace sky {

class Engine;

// Runs every tween and delayed call once per frame, at the engine's tween stage, in creation order.
// A tween created during that pass (say, in another's completion) first runs in the next frame.
// Tweens live in stable slots that are reused only after the pass that removed them, so handles and
// callbacks never see a tween freed under them.
class TweenRunner : public EngineSystem {
 public:
  // Tweens with no target belong to the scene they were made in and end with it: their callbacks may
  // reach components of that scene, which a scene load frees. Give a tween a target to keep it longer.
  explicit TweenRunner(Engine& engine);

  // A fresh running tween with default settings; the caller fills in its duration and track.
  Tween& Create();
  TweenHandle HandleOf(Tween& tween) { return TweenHandle(*this, tween, life_); }

  void Kill(Tween& tween, bool complete);
  void Complete(Tween& tween);
  int KillTagged(const std::string& tag, bool complete);
  int KillTarget(const Object& target, bool complete);
  void KillAll(bool complete);
  bool IsTweening(const std::string& tag) const;
  std::size_t activeCount() const;

  // Advances every tween by the frame's game or real time, as each tween asks.
  void Tick(float deltaTime, float unscaledDeltaTime);
  void OnStage(FrameStage stage) override;
  void OnComponentDestroyed(Component& component) override;

 private:
  void Step(Tween& tween, double seconds);
  void Begin(Tween& tween);
  void Show(Tween& tween);
  void Finish(Tween& tween);
  template <class Match>
  int KillMatching(Match match, bool complete);
  void ReleaseFinished();

  std::deque<Tween> slots_;
  std::vector<Tween*> free_;
  std::vector<Tween*> active_;  // creation order
  TweenId nextId_ = 1;
  std::shared_ptr<char> life_ = std::make_shared<char>(0);  // handles watch it
};

}  // namespace sky
