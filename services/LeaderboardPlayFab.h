#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sky {

// The rating games' online leaderboard: takes the heights reached.
class LeaderboardPlayFab : public Component {
 public:
  static inline Ref<LeaderboardPlayFab> Instance;
  bool is7X7 = false;

  void Awake() override { Instance = this; }
  void SubmitScore(int metres);
};

}  // namespace sky
