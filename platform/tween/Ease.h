#pragma once
#include <optional>
#include <string_view>

namespace sky {

// Easing curves: each maps the linear progress 0..1 of a tween to the eased progress.
enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  InOutBack,
  OutBounce,
  InElastic,
  OutElastic,
  Flash,
};

inline constexpr float kDefaultBackOvershoot = 1.70158f;
inline constexpr float kDefaultElasticAmplitude = 1.f;
inline constexpr float kDefaultFlashCount = 1.f;

// The parameter an ease takes when none is given: the overshoot of the Back eases, the amplitude of
// the Elastic eases, the number of flashes of Flash; the other eases ignore it.
float DefaultEaseParameter(Ease ease);

// Eased progress at t. Progress 0 and 1 map exactly to 0 and 1, so every tween ends exactly on its
// end value whatever its curve. Flash rises and falls `parameter` times, rounded to an odd count so
// that it ends risen.
float EvaluateEase(Ease ease, float t, float parameter);
inline float EvaluateEase(Ease ease, float t) { return EvaluateEase(ease, t, DefaultEaseParameter(ease)); }

// Names as data files spell them ("OutBack", "Flash"); matching ignores letter case.
std::optional<Ease> EaseFromName(std::string_view name);
const char* EaseName(Ease ease);

}  // namespace sky
