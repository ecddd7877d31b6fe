#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sky {

// Holds the scene's Play Games leaderboard, to which the best heights of the scene go.
class ScoreController : public Component {
 public:
  static inline Ref<ScoreController> Instance;
  std::string idLeaderBoard;  // scene value

  void Awake() override { Instance = this; }
};

}  // namespace sky
