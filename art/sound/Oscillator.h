#pragma once
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace sky {

enum class Waveform { Sine, Triangle, Saw, Square, Pulse25 };

namespace detail {
inline constexpr int kSineTableSize = 4096;
// One cycle of sine plus a guard entry, filled once at start-up.
extern const std::array<float, kSineTableSize + 1> kSineTable;
}  // namespace detail

// Fast sine of a phase given in cycles (any real value); a table lookup with linear interpolation.
// Inline: the voices call it for every sample of every sine partial.
inline float SineOfPhase(double phaseCycles) {
  const double scaled = (phaseCycles - std::floor(phaseCycles)) * detail::kSineTableSize;
  const int index = static_cast<int>(scaled);
  const float frac = static_cast<float>(scaled - index);
  const float a = detail::kSineTable[static_cast<std::size_t>(index)];
  return a + (detail::kSineTable[static_cast<std::size_t>(index) + 1] - a) * frac;
}

// A phase-accumulating oscillator. Saw and square waves are band-limited with PolyBLEP corrections,
// so the bright waves do not alias into harsh whistles at high pitches. A narrow pulse is shifted and scaled to
// average zero within -1 .. 1: left alone, a quarter pulse sits at -0.5 and every note start and end would be a step.
class Oscillator {
 public:
  explicit Oscillator(Waveform wave)
      : wave_(wave),
        width_(wave == Waveform::Pulse25 ? 0.25f : 0.5f),
        pulseCentre_(2.0f * width_ - 1.0f),
        pulseScale_(1.0f / (1.0f + std::fabs(pulseCentre_))) {}
  void SetPhase(double cycles) { phase_ = cycles - static_cast<double>(static_cast<int64_t>(cycles)); }
  // One sample at `increment` cycles per sample (frequency / sample rate).
  float Next(double increment);
  // Adds `count` samples times `gain` into `out`; the same as Next in a loop, with the waveform chosen once.
  void AddBlock(float* out, int count, double increment, float gain);

 private:
  float SquareSample(double increment) const;

  Waveform wave_;
  float width_;
  float pulseCentre_;  // the pulse's mean before centring
  float pulseScale_;
  double phase_ = 0.0;
};

}  // namespace sky
