#pragma once
#include <cstddef>

namespace sky {

// The five coefficients of a second-order section, normalised so that a0 = 1.
struct BiquadCoefficients {
  double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;

  // Butterworth-style (quality 0.7071) or gentler high-pass, low-pass and a peaking bell (the audio-EQ cookbook).
  static BiquadCoefficients HighPass(double cutoffHz, double quality, double sampleRate);
  static BiquadCoefficients LowPass(double cutoffHz, double quality, double sampleRate);
  static BiquadCoefficients Peak(double centreHz, double quality, double gainDb, double sampleRate);
  // The two stages of the loudness meters' K-weighting at any sample rate: a +4 dB shelf above about 1.7 kHz (the
  // head's effect) and a high-pass at about 38 Hz.
  static BiquadCoefficients KWeightingShelf(double sampleRate);
  static BiquadCoefficients KWeightingHighPass(double sampleRate);

  // Gain in dB of the section at `hz`.
  double GainDbAt(double hz, double sampleRate) const;
};

// One second-order IIR section (transposed direct form II, in double precision so that very low cutoffs stay exact).
class Biquad {
 public:
  explicit Biquad(const BiquadCoefficients& c) : c_(c) {}
  double Process(double x) {
    const double y = c_.b0 * x + z1_;
    z1_ = c_.b1 * x - c_.a1 * y + z2_;
    z2_ = c_.b2 * x - c_.a2 * y;
    return y;
  }
  void ProcessBlock(float* samples, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) samples[i] = static_cast<float>(Process(samples[i]));
  }

 private:
  BiquadCoefficients c_;
  double z1_ = 0.0, z2_ = 0.0;
};

}  // namespace sky
