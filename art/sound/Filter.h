#pragma once

namespace sky {

// One-pole low-pass: a gentle 6 dB/octave smoothing, used to darken noise and tame edges.
class OnePoleLowPass {
 public:
  OnePoleLowPass(float cutoffHz, float sampleRate);
  float Process(float input) {
    state_ += coeff_ * (input - state_);
    return state_;
  }

 private:
  float coeff_;
  float state_ = 0.0f;
};

enum class FilterMode { None, LowPass, HighPass, BandPass };

// State-variable filter (trapezoidal, stable at any cutoff), 12 dB/octave, with resonance.
// The cutoff can move every sample, which pitch-swept noise and filter envelopes need.
class StateVariableFilter {
 public:
  StateVariableFilter(FilterMode mode, float sampleRate) : mode_(mode), sampleRate_(sampleRate) {}
  // resonance: 0 = none, towards 1 = ringing.
  void SetCutoff(float cutoffHz, float resonance);
  float Process(float input);
  // Filters `count` samples in place.
  void ProcessBlock(float* samples, int count);

 private:
  template <FilterMode M>
  void Run(float* samples, int count);

  FilterMode mode_;
  float sampleRate_;
  float g_ = 0.0f, k_ = 2.0f, a1_ = 0.0f, a2_ = 0.0f, a3_ = 0.0f;
  float ic1_ = 0.0f, ic2_ = 0.0f;
};

}  // namespace sky
