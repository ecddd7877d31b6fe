#include "board/HeightRuler.h"

#include <cmath>

#include "platform/json/FloatText.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace sky {
namespace {

const char* const kUnitKey = "MetrText";

void SetText(Text* widget, const std::string& text) {
  if (widget) widget->text = text;
}

}  // namespace

void HeightRuler::SetFontFromLocalization(Text* widget) const {
  if (widget && languageFont) widget->font = languageFont();
}

std::string HeightRuler::LocalizedUnit() const { return localized ? localized(kUnitKey) : kMissingUnitText; }

Ref<HeightRuler> HeightRuler::Instance;

void HeightRuler::Awake() { Instance = this; }

void HeightRuler::NextBuild(float Height, float curHeigt) {
  BuildHeight = Height;
  SetText(NextBuildHeight.get(), FormatFloat(BuildHeight));
  SetFontFromLocalization(NextBuildHeight.get());
  countStep = 0;
  currentStep = (BuildHeight - curHeigt) / kMetresPerFloor;
}

void HeightRuler::GetHeightRuller(float curHeigt) {
  SetFontFromLocalization(currentHeightTxt.get());
  SetFontFromLocalization(ScorecurrentHeightTxt.get());
  const std::string height = FormatFloat(curHeigt);
  SetText(currentHeightTxt.get(), height);
  SetText(ScorecurrentHeightTxt.get(), height + LocalizedUnit());
  CurHeight = static_cast<std::int32_t>(curHeigt);
  valueSlider = StepFraction();
  MoveSliderTo(valueSlider);
  ++countStep;
}

// With no building set (the rating games) there are no floors to count against: the ruler stays empty rather than
// showing the result of a division by zero.
float HeightRuler::StepFraction() const {
  if (currentStep == 0 || !std::isfinite(currentStep)) return 0;
  return static_cast<float>(countStep) / currentStep;
}

// A new update takes over from a slide still under way, so two slides never fight over the slider; the slider ends
// on the target exactly, whatever the easing's last step left.
void HeightRuler::MoveSliderTo(float target) {
  sliderTween_.Kill();
  Slider* slider = ruller.get();
  if (!slider) return;
  Ref<Slider> shown = slider;
  sliderTween_ = Tweens::Value(*slider, slider->value(), target, kSliderSeconds,
                               [shown](float v) {
                                 if (shown) shown->SetValue(v);
                               })
                     .OnComplete([shown, target] {
                       if (shown) shown->SetValue(target);
                     });
}

}  // namespace sky
