#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sky {

// Holds, for its scene, the Play Games leaderboard that the scene's best heights go to.
class ScoreController : public Component {
 public:
  static Ref<ScoreController> Instance;

  std::string idLeaderBoard;  // set by the scene

  void Awake() override;
};

}  // namespace sky
