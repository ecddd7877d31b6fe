#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

namespace sky {

// A keyframe of a transform track: the local value at a time (seconds) into the state.
struct AnimationKey {
  float time = 0;
  Vector3 value{0};
};

// A named state: how long it lasts, whether it loops, what follows it, and optional transform tracks
// (local position, local euler angles, local scale; linear between keys) applied while it plays.
struct AnimatorState {
  std::string name;
  float length = 1;  // seconds
  bool loop = false;
  float speed = 1;
  std::string next;  // state played when a non-looping state ends ("" = stay on its last frame)
  std::vector<AnimationKey> localPosition;
  std::vector<AnimationKey> localEulerAngles;
  std::vector<AnimationKey> localScale;
};

// A switch from one state (or any state, from = "") to another: on a trigger, or while a bool parameter
// has the given value.
struct AnimatorTransition {
  std::string from;
  std::string to;
  std::string trigger;
  std::string boolName;
  bool boolValue = true;
};

// A small state player. The animator step advances the current state every frame in game time
// (unscaled time when unscaledTime is set) and fires the state's named events as their times pass —
// each once per pass (again on each loop). onEvent hears every fired event by name.
class Animator : public Component {
 public:
  float speed = 1;
  bool unscaledTime = false;
  std::string defaultState;  // played whenever the animator is enabled ("" = the first state added)
  Event<std::string> onEvent;

  void AddState(AnimatorState state);  // replaces a state of the same name
  void AddEvent(const std::string& state, float timeSeconds, std::string eventName);
  void AddTransition(AnimatorTransition transition);
  bool HasState(const std::string& state) const;
  const AnimatorState* FindState(const std::string& state) const;

  // Starts the state at normalizedTime (0..1); an unknown state logs a warning and changes nothing.
  void Play(const std::string& state, float normalizedTime = 0);
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;

  const std::string& currentState() const { return current_; }
  bool IsInState(const std::string& state) const { return current_ == state; }
  float stateTime() const { return stateTime_; }  // seconds into the current pass
  // Passes completed plus the fraction of the current one; a finished non-looping state reads 1.
  float normalizedTime() const;
  bool isFinished() const { return finished_; }  // a non-looping state reached its end

  // One step of dt seconds (already scaled).
  void Advance(float dt);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct TimedEvent {
    float time;
    std::string name;
  };
  bool FireEvents(float from, float to, bool includeFrom, unsigned generation);  // false once Play was called
  void ApplyTracks() const;
  bool TakeTransition();
  void PlayDefault();

  std::map<std::string, AnimatorState> states_;
  std::map<std::string, std::vector<TimedEvent>> events_;
  std::vector<AnimatorTransition> transitions_;
  std::map<std::string, bool> bools_;
  std::map<std::string, bool> triggers_;
  std::string firstState_;
  std::string current_;
  float stateTime_ = 0;
  int loopsDone_ = 0;
  bool freshStart_ = false;  // events at the very start time still to fire
  bool finished_ = false;
  unsigned generation_ = 0;  // bumped by Play, so events stop firing for a state that was left
};

}  // namespace sky
