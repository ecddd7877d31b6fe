#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Component.h"

namespace sky {

// One entry of the menu's list of landmark leaderboards: listed only once its building has been opened; its button
// opens the building's leaderboard.
class LeaderBoardItem : public Component {
 public:
  std::string IdLeaderBoard;
  std::int32_t idBuild = 0;
  std::int32_t idLevel = 0;

  void Start() override;
  void OpenLeaderBoard();  // bound to the entry's button
};

}  // namespace sky
