#include "art/sound/Oscillator.h"

#include <array>
#include <cmath>
#include <numbers>

namespace sky {
namespace {

constexpr int kSineTableSize = 4096;

const std::array<float, kSineTableSize + 1>& SineTable() {
  static const std::array<float, kSineTableSize + 1> table = [] {
    std::array<float, kSineTableSize + 1> t{};
    for (int i = 0; i <= kSineTableSize; ++i) {
      t[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kSineTableSize));
    }
    return t;
  }();
  return table;
}

// PolyBLEP residual: smooths the step of a discontinuity that falls within one sample of phase t.
float PolyBlep(double t, double dt) {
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

float SineOfPhase(double phaseCycles) {
  const double scaled = Wrap(phaseCycles) * kSineTableSize;
  const int index = static_cast<int>(scaled);
  const float frac = static_cast<float>(scaled - index);
  const auto& table = SineTable();
  return table[index] + (table[index + 1] - table[index]) * frac;
}

float Oscillator::SquareSample(double increment) const {
  const double dt = increment < 0.5 ? increment : 0.5;
  float value = phase_ < width_ ? 1.0f : -1.0f;
  value += PolyBlep(phase_, dt);
  value -= PolyBlep(Wrap(phase_ + 1.0 - width_), dt);
  return value;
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
  const double dt = increment < 0.5 ? increment : 0.5;
  switch (wave_) {
    case Waveform::Sine:
      for (int j = 0; j < count; ++j) {
        out[j] += gain * SineOfPhase(phase_);
        phase_ += increment;
        if (phase_ >= 1.0) phase_ -= 1.0;
      }
      break;
    case Waveform::Saw:
      for (int j = 0; j < count; ++j) {
        out[j] += gain * (static_cast<float>(2.0 * phase_ - 1.0) - PolyBlep(phase_, dt));
        phase_ += increment;
        if (phase_ >= 1.0) phase_ -= 1.0;
      }
      break;
    case Waveform::Square:
    case Waveform::Pulse25:
      for (int j = 0; j < count; ++j) {
        out[j] += gain * SquareSample(increment);
        phase_ += increment;
        if (phase_ >= 1.0) phase_ -= 1.0;
      }
      break;
    case Waveform::Triangle:
      for (int j = 0; j < count; ++j) {
        out[j] += gain * static_cast<float>(4.0 * std::fabs(phase_ - 0.5) - 1.0);
        phase_ += increment;
        if (phase_ >= 1.0) phase_ -= 1.0;
      }
      break;
  }
}

}  // namespace sky
