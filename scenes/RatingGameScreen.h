#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sky {

class Text;

// The rating game's own part of the game screen. A rating game raises no landmark, so the ruler climbs towards the
// player's best height in this scene instead (a first goal when there is none yet, or once it has been passed), and
// the best height is shown under the height.
class RatingGameScreen : public Component {
 public:
  Ref<Text> BestHeightText;
  float firstGoalMetres = 40;

  void Start() override;

  // The height the ruler aims at from `metres`: the best height when it is still ahead, else the next multiple of
  // the first goal above the height.
  static float GoalFrom(int bestMetres, int metres, float firstGoalMetres);
};

}  // namespace sky
