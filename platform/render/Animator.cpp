/*
 * Plays named states on a transform: each frame AnimatorStep calls Advance, which takes at most
 * one matching transition, moves the state time on, fires the events passed and then samples the
 * tracks. Every change of state goes through Play, which resets the timing fields and bumps
 * generation_. Event handlers may call back into the animator in the middle of a step, so the code
 * works on copies and checks generation_ after each event.
 */
#include "platform/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace sky {
namespace {
// Steps the enabled animators once per frame, after the components' updates.
class AnimatorStep : public EngineSystem {
 public:
  explicit AnimatorStep(Engine&) {}
  std::vector<Animator*> animators;
  void OnStage(FrameStage stage) override {
    if (stage != FrameStage::LateUpdate) return;
    auto stepping = animators;  // an event may disable an animator
    // Looks each animator up in the live list first, so one that was disabled during this loop is
    // not advanced.
    for (Animator* a : stepping)
      if (std::find(animators.begin(), animators.end(), a) != animators.end())
        a->Advance(a->unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
  }
};

AnimatorStep& Step(const Component& c) { return c.gameObject().engine().System<AnimatorStep>(); }

constexpr int kMaxLoopsPerStep = 1000;  // a tiny looping state under a long frame stays bounded

// Needs at least one key and keys sorted by time; AddState sorts them and ApplyTracks skips empty
// tracks. Times outside the keys hold the first or last value.
Vector3 Sample(const std::vector<AnimationKey>& keys, float time) {
  if (time <= keys.front().time) return keys.front().value;
  for (std::size_t i = 1; i < keys.size(); ++i)
    if (time < keys[i].time) {
      const AnimationKey& a = keys[i - 1];
      const AnimationKey& b = keys[i];
      const float span = b.time - a.time;
      // With keys 0 at 0 s and 10 at 2 s, time 0.5 gives 2.5.
      return span > 0 ? a.value + (b.value - a.value) * ((time - a.time) / span) : b.value;
    }
  return keys.back().value;
}

void SortKeys(std::vector<AnimationKey>& keys) {
  // Stable, so keys that share a time keep their given order and the track jumps from the earlier
  // to the later one.
  std::stable_sort(keys.begin(), keys.end(), [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
}
}  // namespace

void Animator::AddState(AnimatorState state) {
  SortKeys(state.localPosition);
  SortKeys(state.localEulerAngles);
  SortKeys(state.localScale);
  if (firstState_.empty()) firstState_ = state.name;
  std::string name = state.name;
  states_[name] = std::move(state);
}

// Events are stored by state name apart from the state itself, so they can be added before it and
// survive its replacement. Those with equal times fire in the order they were added.
void Animator::AddEvent(const std::string& state, float timeSeconds, std::string eventName) {
  auto& list = events_[state];
  list.push_back({timeSeconds, std::move(eventName)});
  std::stable_sort(list.begin(), list.end(), [](const TimedEvent& a, const TimedEvent& b) { return a.time < b.time; });
}

void Animator::AddTransition(AnimatorTransition transition) { transitions_.push_back(std::move(transition)); }

bool Animator::HasState(const std::string& state) const { return states_.count(state) != 0; }

// The pointer stays good while other states are added, since map nodes do not move; replacing this
// state overwrites what it points to.
const AnimatorState* Animator::FindState(const std::string& state) const {
  auto it = states_.find(state);
  return it == states_.end() ? nullptr : &it->second;
}

void Animator::Play(const std::string& state, float normalizedTime) {
  const AnimatorState* found = FindState(state);
  if (!found) {
    Debug::LogWarning("Animator.Play: State could not be found: " + state);
    return;
  }
  // Bumped even when the same state is restarted, so a step in progress stops working with the old
  // timing.
  ++generation_;
  current_ = state;
  stateTime_ = std::clamp(normalizedTime, 0.f, 1.f) * std::max(found->length, 0.f);
  loopsDone_ = 0;
  freshStart_ = true;
  finished_ = false;
  // Poses the object at once instead of waiting for the next step.
  ApplyTracks();
}

void Animator::SetTrigger(const std::string& name) { triggers_[name] = true; }
void Animator::ResetTrigger(const std::string& name) { triggers_.erase(name); }
void Animator::SetBool(const std::string& name, bool value) { bools_[name] = value; }

bool Animator::GetBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

// After two full loops and a quarter of the third this reads 2.25. A state of zero length reads 1,
// and no state reads 0.
float Animator::normalizedTime() const {
  const AnimatorState* state = FindState(current_);
  if (!state || state->length <= 0) return current_.empty() ? 0.f : 1.f;
  return static_cast<float>(loopsDone_) + stateTime_ / state->length;
}

bool Animator::TakeTransition() {
  // Transitions are tried in the order they were added and the first match wins. boolName is
  // looked at only when there is no trigger.
  for (const AnimatorTransition& t : transitions_) {
    if (!t.from.empty() && t.from != current_) continue;
    if (!t.trigger.empty()) {
      auto it = triggers_.find(t.trigger);
      if (it == triggers_.end() || !it->second) continue;
      // A trigger is used up by the transition it starts; until one matches, it stays set across
      // frames.
      triggers_.erase(it);
    } else if (t.boolName.empty() || GetBool(t.boolName) != t.boolValue || current_ == t.to) {
      continue;
    }
    Play(t.to);
    return true;
  }
  return false;
}

bool Animator::FireEvents(float from, float to, bool includeFrom, unsigned generation) {
  auto it = events_.find(current_);
  if (it == events_.end()) return true;
  const auto list = it->second;  // a handler may add events
  for (const TimedEvent& e : list) {
    // The window leaves out its start and includes its end, so an event at 0.5 fires in the step
    // from 0.4 to 0.5 and not again in the step from 0.5 to 0.6. includeFrom adds the start for a
    // fresh state or a new loop.
    if (e.time < from || (e.time == from && !includeFrom) || e.time > to) continue;
    onEvent.Invoke(e.name);
    if (generation_ != generation) return false;
  }
  return true;
}

void Animator::Advance(float dt) {
  if (current_.empty()) PlayDefault();
  if (current_.empty()) return;
  // Runs before the finished check below, so a state held on its last frame can still be left.
  TakeTransition();
  // Copies: an event handler may replace the state.
  const AnimatorState& playing = states_.at(current_);
  const bool loop = playing.loop;
  const float length = std::max(playing.length, 0.f);
  const std::string next = playing.next;
  const unsigned generation = generation_;
  float from = stateTime_;
  // Time never runs backwards; a negative speed holds the state where it is.
  float to = from + std::max(0.f, dt * speed * playing.speed);
  bool includeFrom = std::exchange(freshStart_, false);

  if (loop && length > 0) {
    // Each wrap fires the rest of one pass. With length 1, a step from 0.8 to 1.3 covers 0.8 to 1,
    // then 0 to 0.3, and counts one loop.
    for (int wraps = 0; to >= length && wraps < kMaxLoopsPerStep; ++wraps) {
      if (!FireEvents(from, length, includeFrom, generation)) return;
      to -= length;
      from = 0;
      includeFrom = true;  // the next pass starts at 0 again
      ++loopsDone_;
    }
    // Matters only when the wrap limit was hit with time left over; the excess is dropped.
    to = std::min(to, length);
  } else if (!finished_) {
    to = std::min(to, length);
  } else {
    return;  // held on the last frame
  }
  // If a handler called Play, return before the lines below overwrite the new state's time.
  if (!FireEvents(from, to, includeFrom, generation)) return;
  stateTime_ = to;
  ApplyTracks();
  if (!loop && stateTime_ >= length) {
    finished_ = true;
    // The next state starts at 0; time left over from this step is not carried into it.
    if (!next.empty()) Play(next);
  }
}

void Animator::ApplyTracks() const {
  const AnimatorState* state = FindState(current_);
  if (!state) return;
  Transform& t = transform();
  if (!state->localPosition.empty()) t.SetLocalPosition(Sample(state->localPosition, stateTime_));
  if (!state->localEulerAngles.empty()) t.SetLocalEulerAngles(Sample(state->localEulerAngles, stateTime_));
  if (!state->localScale.empty()) t.SetLocalScale(Sample(state->localScale, stateTime_));
}

// An unknown defaultState plays nothing rather than falling back to the first state. Checking
// first also avoids the warning from Play, as Advance retries every frame while no state is set.
void Animator::PlayDefault() {
  const std::string& name = defaultState.empty() ? firstState_ : defaultState;
  if (HasState(name)) Play(name);
}

void Animator::OnEnable() {
  auto& animators = Step(*this).animators;
  if (std::find(animators.begin(), animators.end(), this) == animators.end()) animators.push_back(this);
  // Bools and pending triggers are kept, so they can cause a transition on the first step.
  current_.clear();  // an enabled animator starts over in its default state
  PlayDefault();
}

void Animator::OnDisable() {
  auto& animators = Step(*this).animators;
  animators.erase(std::remove(animators.begin(), animators.end(), this), animators.end());
}

}  // namespace sky
