#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/tween/TweenHandle.h"

namespace sky {

class Slider;
class Text;

// The height ruler of a game scene: a slider filling from the start of the building being raised to its full height,
// the current height as a bare number and with its unit, and the full height of that building. It also keeps the
// current height in whole metres as the score of the game.
class HeightRuler : public Component {
 public:
  static constexpr float kSliderSeconds = 1;
  static constexpr float kMetresPerFloor = 4;

  static Ref<HeightRuler> Instance;

  Ref<Slider> ruller;                 // fraction of the current building already raised, 0 to 1
  Ref<Text> currentHeightTxt;         // the current height as a bare number
  Ref<Text> ScorecurrentHeightTxt;    // the current height followed by the localized unit
  Ref<Text> NextBuildHeight;          // the full height of the building being raised
  float BuildHeight = 0;              // metres
  std::int32_t CurHeight = 0;         // metres, truncated
  float valueSlider = 0;              // what the last update aims the slider at

  void Awake() override;

  // Sets the building being raised: its full height and the height it starts from, in metres.
  void NextBuild(float Height, float curHeigt);
  // Shows a new current height in metres and moves the ruler one step further.
  void GetHeightRuller(float curHeigt);

 private:
  float StepFraction() const;
  void MoveSliderTo(float target);

  std::int32_t countStep = 0;  // height updates shown since the building was set
  float currentStep = 0;       // floors the building needs from the height at which it was set
  TweenHandle sliderTween_;
};

}  // namespace sky
