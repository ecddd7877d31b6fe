#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sky {

// The game's entry point to the games service's leaderboards (landmarks and countries): opens a leaderboard and
// reports scores through the scene's GamesServiceManager.
class LeaderBoardController : public Component {
 public:
  static inline Ref<LeaderBoardController> Instance;

  void Awake() override;

  void OpenLeaderBoard(const std::string& id);  // begins with the tap sound
  void SetLeaderBoard(int score, const std::string& id);             // a height in metres
  void SetLeaderBoard(std::int64_t timeSpan, const std::string& id); // a time in milliseconds
};

}  // namespace sky
