#pragma once
#include <cstdint>

namespace sky {

enum class Waveform { Sine, Triangle, Saw, Square, Pulse25 };

// Fast sine of a phase given in cycles (any real value); a table lookup with linear interpolation.
float SineOfPhase(double phaseCycles);

// A phase-accumulating oscillator. Saw and square waves are band-limited with PolyBLEP corrections,
// so the bright waves do not alias into harsh whistles at high pitches.
class Oscillator {
 public:
  explicit Oscillator(Waveform wave) : wave_(wave), width_(wave == Waveform::Pulse25 ? 0.25f : 0.5f) {}
  void SetPhase(double cycles) { phase_ = cycles - static_cast<double>(static_cast<int64_t>(cycles)); }
  // One sample at `increment` cycles per sample (frequency / sample rate).
  float Next(double increment);
  // Adds `count` samples times `gain` into `out`; the same as Next in a loop, with the waveform chosen once.
  void AddBlock(float* out, int count, double increment, float gain);

 private:
  float SquareSample(double increment) const;

  Waveform wave_;
  float width_;
  double phase_ = 0.0;
};

}  // namespace sky
