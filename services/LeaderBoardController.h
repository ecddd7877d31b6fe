#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sky {

// The game's entry point to the landmark leaderboards: opens a leaderboard and reports scores. Until the game signs
// in to a leaderboard service, each call is written to the log as one line and goes no further.
class LeaderBoardController : public Component {
 public:
  static inline Ref<LeaderBoardController> Instance;

  void Awake() override;

  void OpenLeaderBoard(const std::string& id);  // begins with the tap sound
  void SetLeaderBoard(int score, const std::string& id);             // a height in metres
  void SetLeaderBoard(std::int64_t timeSpan, const std::string& id); // a time in milliseconds
};

}  // namespace sky
