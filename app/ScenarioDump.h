#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace sky {

class Engine;
class HeadlessAudio;

// The members of the scenario `dump`, one JSON line of state, in one fixed order (scene, frame, time, store, board,
// offered, ui, clock, notifications, sounds, log, files) whenever each was registered. A member that does not apply
// right now (no board in this scene) returns nothing and is left out.
class ScenarioDump {
 public:
  using Member = std::function<std::optional<nlohmann::ordered_json>()>;

  ScenarioDump();
  ~ScenarioDump();  // out of line: only the .cpp sees the whole JSON type

  // A name registered twice is a programming error (std::logic_error).
  void Register(std::string name, Member member);
  std::string Text() const;

 private:
  std::vector<std::pair<std::string, Member>> members_;
};

// scene, frame, time, store, ui, sounds (from the recorder), log and files: the members every run has.
void AddCoreDumpMembers(ScenarioDump& dump, Engine& engine, HeadlessAudio& sounds);

}  // namespace sky
