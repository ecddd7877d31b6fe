#pragma once
#include "board/PowerUpStock.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace sky {

class GameObject;
class Text;

// The figure replacement: throws the offered figures away and deals three new ones, which the lose test then tries.
// With no use left, the control offers a rewarded video for one; the next press spends it.
class NextFigure : public Component {
 public:
  Ref<Text> countReplaceFigureText;
  Ref<Text> PrecountReplaceFigureText;
  int countReplaceFigure = 0;
  Ref<GameObject> rewardIcon;
  Ref<GameObject> PrerewardIcon;
  RewardedVideoOffer video;  // a use for a video, when none is left
  // A use replaced the offered figures (the moment of its sound); the scene connects the sound.
  Event<> figuresReplaced;

  void Start() override;
  void Update() override;

  // Bound to the replacement controls.
  void ReplaceFigure();
  void CheckReward();

 private:
  PowerUpWidgets Widgets() const {
    return {countReplaceFigureText, PrecountReplaceFigureText, rewardIcon, PrerewardIcon};
  }
  void SyncWithStore();

  bool shownVideoLoaded_ = false;
};

}  // namespace sky
