#pragma once
#include <cstdint>
#include <functional>
#include <string>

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
  // Handed in by the scene: the language's text of a key and the language's font (the localization). Unset, the
  // unit reads as a missing text and the texts keep their font.
  std::function<std::string(const std::string&)> localized;
  std::function<std::string()> languageFont;

  void Awake() override;

  // Sets the building being raised: its full height and the height it starts from, in metres.
  void NextBuild(float Height, float curHeigt);
  // Shows a new current height in metres and moves the ruler one step further.
  void GetHeightRuller(float curHeigt);
  // Counts floors completed without showing each (a rebuild restoring them at once); the next update shows the height.
  void SkipSteps(int count) { countStep += count; }

 private:
  static constexpr const char* kMissingUnitText = "Localized text not found";
  void SetFontFromLocalization(Text* widget) const;
  std::string LocalizedUnit() const;
  float StepFraction() const;
  void MoveSliderTo(float target);

  std::int32_t countStep = 0;  // height updates shown since the building was set
  float currentStep = 0;       // floors the building needs from the height at which it was set
  TweenHandle sliderTween_;
};

}  // namespace sky
