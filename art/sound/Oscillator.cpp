/*
 * Produces waveforms either one sample at a time or as a block mixed into a buffer. Both ways
 * start from the stored phase and leave it advanced, so successive calls continue the same wave.
 * The formulas appear in both, so a change to one must be repeated in the other.
 */
#include "art/sound/Oscillator.h"

#include <array>
#include <cmath>
#include <numbers>

namespace sky {

const std::array<float, detail::kSineTableSize + 1> detail::kSineTable = [] {
  std::array<float, kSineTableSize + 1> table{};
  // Runs one past the last step, so SineOfPhase can read index + 1 from the final slot without
  // wrapping.
  for (int i = 0; i <= kSineTableSize; ++i) {
    table[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kSineTableSize));
  }
  return table;
}();

namespace {

// PolyBLEP residual: smooths the step of a discontinuity that falls within one sample of phase t.
float PolyBlep(double t, double dt) {
  // The result rises from 0 to 1 just before the wrap and from -1 to 0 just after it. It is added
  // for an upward step and subtracted for a downward one: with dt 0.01 and t 0.005 it is -0.25, so
  // a square reads 0.75.
  if (t < dt) {
    const double x = t / dt;
    return static_cast<float>(x + x - x * x - 1.0);
  }
  if (t > 1.0 - dt) {
    const double x = (t - 1.0) / dt;
    return static_cast<float>(x * x + x + x + 1.0);
  }
  return 0.0f;
}

double Wrap(double phase) { return phase - std::floor(phase); }

}  // namespace

float Oscillator::SquareSample(double increment) const {
  // The cap keeps the windows before and after a step from overlapping.
  const double dt = increment < 0.5 ? increment : 0.5;
  float value = phase_ < width_ ? 1.0f : -1.0f;
  value += PolyBlep(phase_, dt);
  // The falling edge lies at the pulse width, so the phase is shifted to make that point 0.
  value -= PolyBlep(Wrap(phase_ + 1.0 - width_), dt);
  // For the quarter pulse the centre is -0.5 and the scale 1 / 1.5, giving levels 1 and -1/3,
  // which average zero.
  return (value - pulseCentre_) * pulseScale_;
}

float Oscillator::Next(double increment) {
  float value = 0.0f;
  switch (wave_) {
    case Waveform::Sine:
      value = SineOfPhase(phase_);
      break;
    case Waveform::Saw: {
      const double dt = increment < 0.5 ? increment : 0.5;
      value = static_cast<float>(2.0 * phase_ - 1.0) - PolyBlep(phase_, dt);
      break;
    }
    case Waveform::Square:
    case Waveform::Pulse25:
      value = SquareSample(increment);
      break;
    case Waveform::Triangle:
      // The triangle has no jumps, only corners, so its aliasing is already faint; it is left naive.
      value = static_cast<float>(4.0 * std::fabs(phase_ - 0.5) - 1.0);
      break;
  }
  phase_ = Wrap(phase_ + increment);
  return value;
}

void Oscillator::AddBlock(float* out, int count, double increment, float gain) {
  // Phase and width are copied to locals so the loops need not reload them after every store to `out`.
  const double dt = increment < 0.5 ? increment : 0.5;
  const double width = width_;
  const float centre = pulseCentre_;
  const float pulseGain = gain * pulseScale_;
  double phase = phase_;
  auto advance = [&] {
    phase += increment;
    // One subtraction replaces Wrap here, which relies on increments from 0 up to 1.
    if (phase >= 1.0) phase -= 1.0;
  };
  switch (wave_) {
    case Waveform::Sine:
      for (int j = 0; j < count; ++j, advance()) out[j] += gain * SineOfPhase(phase);
      break;
    case Waveform::Saw:
      for (int j = 0; j < count; ++j, advance()) {
        out[j] += gain * (static_cast<float>(2.0 * phase - 1.0) - PolyBlep(phase, dt));
      }
      break;
    case Waveform::Square:
    case Waveform::Pulse25:
      for (int j = 0; j < count; ++j, advance()) {
        float value = phase < width ? 1.0f : -1.0f;
        value += PolyBlep(phase, dt);
        value -= PolyBlep(Wrap(phase + 1.0 - width), dt);
        out[j] += pulseGain * (value - centre);
      }
      break;
    case Waveform::Triangle:
      for (int j = 0; j < count; ++j, advance()) out[j] += gain * static_cast<float>(4.0 * std::fabs(phase - 0.5) - 1.0);
      break;
  }
  phase_ = phase;
}

}  // namespace sky
