#include "art/sound/Filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sky {

OnePoleLowPass::OnePoleLowPass(float cutoffHz, float sampleRate)
    : coeff_(1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * std::max(1.0f, cutoffHz) / sampleRate)) {}

void StateVariableFilter::SetCutoff(float cutoffHz, float resonance) {
  const float nyquistSafe = std::clamp(cutoffHz, 20.0f, sampleRate_ * 0.45f);
  g_ = std::tan(std::numbers::pi_v<float> * nyquistSafe / sampleRate_);
  k_ = 2.0f - 1.9f * std::clamp(resonance, 0.0f, 1.0f);
  a1_ = 1.0f / (1.0f + g_ * (g_ + k_));
  a2_ = g_ * a1_;
  a3_ = g_ * a2_;
}

float StateVariableFilter::Process(float input) {
  const float v3 = input - ic2_;
  const float v1 = a1_ * ic1_ + a2_ * v3;
  const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2.0f * v1 - ic1_;
  ic2_ = 2.0f * v2 - ic2_;
  switch (mode_) {
    case FilterMode::LowPass:
      return v2;
    case FilterMode::HighPass:
      return input - k_ * v1 - v2;
    case FilterMode::BandPass:
      return v1;
    case FilterMode::None:
      break;
  }
  return input;
}

}  // namespace sky
