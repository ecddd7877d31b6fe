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

// A tiny constant keeps the filter state from decaying into denormal numbers, which are very slow to compute with,
// while a note's tail fades out. It is far below anything 16 bits can hold.
constexpr float kAntiDenormal = 1.0e-18f;

template <FilterMode M>
void StateVariableFilter::Run(float* samples, int count) {
  // The state lives in locals during the loop: the compiler cannot know `samples` does not point into this object,
  // and would otherwise store and reload the state at every sample.
  float ic1 = ic1_, ic2 = ic2_;
  const float a1 = a1_, a2 = a2_, a3 = a3_, k = k_;
  for (int j = 0; j < count; ++j) {
    const float input = samples[j] + kAntiDenormal;
    const float v3 = input - ic2;
    const float v1 = a1 * ic1 + a2 * v3;
    const float v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0f * v1 - ic1;
    ic2 = 2.0f * v2 - ic2;
    if constexpr (M == FilterMode::LowPass) samples[j] = v2;
    if constexpr (M == FilterMode::HighPass) samples[j] = input - k * v1 - v2;
    if constexpr (M == FilterMode::BandPass) samples[j] = v1;
  }
  ic1_ = ic1;
  ic2_ = ic2;
}

void StateVariableFilter::ProcessBlock(float* samples, int count) {
  switch (mode_) {
    case FilterMode::LowPass:
      Run<FilterMode::LowPass>(samples, count);
      break;
    case FilterMode::HighPass:
      Run<FilterMode::HighPass>(samples, count);
      break;
    case FilterMode::BandPass:
      Run<FilterMode::BandPass>(samples, count);
      break;
    case FilterMode::None:
      break;
  }
}

}  // namespace sky
