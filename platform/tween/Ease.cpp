/*
 * Computes easing curves and translates between eases and their names. EvaluateEase settles the
 * two ends itself and passes only progress strictly between 0 and 1 to Evaluate, which picks the
 * formula. The parameter means something different for each family of curves, so callers without
 * one take it from DefaultEaseParameter. Both name lookups search the same table.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <utility>

#include "platform/core/Math.h"

namespace sky {
namespace {

constexpr float kHalfPi = Mathf::PI / 2;

// Four parabolas that meet at height 1, with their low points at 0, 0.75, 0.9375 and 0.984375. The
// first reaches 1 at t = 1/d because n equals d squared; changing one constant alone would make
// the curve jump.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Elastic eases with a period of 0.3; an amplitude below 1 is raised to 1 (the curve must reach 1).
float OutElastic(float t, float amplitude) {
  constexpr float period = 0.3f;
  float a = std::max(amplitude, 1.f);
  // This phase shift makes the curve start at 0: at t = 0 the sine is -1/a, which times a plus 1
  // gives 0. For a = 1 it is a quarter period, 0.075. An amplitude below 1 would put 1/a outside
  // the domain of asin.
  float s = period / (2 * Mathf::PI) * std::asin(1 / a);
  return a * std::pow(2.f, -10 * t) * std::sin((t - s) * (2 * Mathf::PI) / period) + 1;
}

float InElastic(float t, float amplitude) { return 1 - OutElastic(1 - t, amplitude); }

// A zigzag of straight legs, rising on even steps and falling on odd ones. A count of 2 becomes 3
// legs, so t = 0.4 lies 0.2 into the second, falling leg and gives 0.8. A count of 1 is the same
// as Linear.
float Flash(float t, float count) {
  int flashes = std::max(1, static_cast<int>(std::lround(count)));
  if (flashes % 2 == 0) ++flashes;
  float s = t * static_cast<float>(flashes);
  float step = std::floor(s);
  float within = s - step;
  return static_cast<int>(step) % 2 == 0 ? within : 1 - within;
}

float Evaluate(Ease ease, float t, float p) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - (1 - t) * (1 - t) * (1 - t);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
    case Ease::InSine: return 1 - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(Mathf::PI * t) - 1);
    // Dips below 0 before rising: with p = 1.70158 it is about -0.088 at t = 0.5.
    case Ease::InBack: return t * t * ((p + 1) * t - p);
    case Ease::OutBack: {
      float u = t - 1;
      return u * u * ((p + 1) * u + p) + 1;
    }
    case Ease::InOutBack: {
      // Each half covers half the height, which would halve the overshoot too; the factor makes up
      // for that.
      float s = p * 1.525f;
      float u = t * 2;
      if (u < 1) return 0.5f * (u * u * ((s + 1) * u - s));
      u -= 2;
      return 0.5f * (u * u * ((s + 1) * u + s) + 2);
    }
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InElastic: return InElastic(t, p);
    case Ease::OutElastic: return OutElastic(t, p);
    case Ease::Flash: return Flash(t, p);
  }
  return t;
}

// The size must match the number of entries: a larger one leaves null names at the end, which the
// lookup would turn into a string_view. A new ease needs a row here and a case in Evaluate.
constexpr std::array<std::pair<Ease, const char*>, 17> kNames{{
    {Ease::Linear, "Linear"},       {Ease::InQuad, "InQuad"},         {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"}, {Ease::InCubic, "InCubic"},       {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"}, {Ease::InSine, "InSine"},       {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"}, {Ease::InBack, "InBack"},         {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"}, {Ease::OutBounce, "OutBounce"},   {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"}, {Ease::Flash, "Flash"},
}};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal reads as many characters from `b` as `a` has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // std::tolower is undefined for negative values, which a plain char can hold.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

float DefaultEaseParameter(Ease ease) {
  switch (ease) {
    case Ease::InBack:
    case Ease::OutBack:
    case Ease::InOutBack: return kDefaultBackOvershoot;
    case Ease::InElastic:
    case Ease::OutElastic: return kDefaultElasticAmplitude;
    case Ease::Flash: return kDefaultFlashCount;
    default: return 0;
  }
}

float EvaluateEase(Ease ease, float t, float parameter) {
  if (!(t > 0)) return 0;  // also NaN
  // Some formulas only come close to 1 here; OutElastic with amplitude 1 would end near 1.0005.
  if (t >= 1) return 1;
  return Evaluate(ease, t, parameter);
}

std::optional<Ease> EaseFromName(std::string_view name) {
  for (const auto& [ease, text] : kNames)
    if (SameIgnoringCase(name, text)) return ease;
  return std::nullopt;
}

const char* EaseName(Ease ease) {
  for (const auto& [e, text] : kNames)
    if (e == ease) return text;
  return "Linear";
}

}  // namespace sky
