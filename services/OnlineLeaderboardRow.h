#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace sky {

class Image;
class Text;

// One row of the rating games' leaderboard: rank, nickname and height, and for the three best rows a medal icon
// tinted, with the row's background, in the colour of its place.
class OnlineLeaderboardRow : public Component {
 public:
  Ref<Text> Rate;
  Ref<Text> Nick;
  Ref<Text> Score;
  Ref<Image> icon;
  Color32 first;
  Color32 second;
  Color32 third;
};

}  // namespace sky
