/*
 * Works out the five coefficients of second-order sections from a frequency, a quality and
 * sometimes a gain, and evaluates a finished section's gain at one frequency. Each design turns
 * its frequency into an angle per sample, or into a tangent for the K-weighting pair, so the
 * result holds only for the sample rate it was given. The Biquad recursion has no a0 term, which
 * is why raw coefficients are scaled by it.
 */
#include "art/sound/Biquad.h"

#include <cmath>
#include <complex>
#include <numbers>

namespace sky {
namespace {

constexpr double kPi = std::numbers::pi;

BiquadCoefficients Normalised(double b0, double b1, double b2, double a0, double a1, double a2) {
  return {b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
}

}  // namespace

BiquadCoefficients BiquadCoefficients::HighPass(double cutoffHz, double quality, double sampleRate) {
  const double w = 2.0 * kPi * cutoffHz / sampleRate;
  const double alpha = std::sin(w) / (2.0 * quality);
  const double c = std::cos(w);
  // The numerator terms cancel at 0 Hz, so constant offset is removed completely.
  return Normalised((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

BiquadCoefficients BiquadCoefficients::LowPass(double cutoffHz, double quality, double sampleRate) {
  const double w = 2.0 * kPi * cutoffHz / sampleRate;
  const double alpha = std::sin(w) / (2.0 * quality);
  const double c = std::cos(w);
  return Normalised((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

BiquadCoefficients BiquadCoefficients::Peak(double centreHz, double quality, double gainDb, double sampleRate) {
  // The divisor is 40 because the factor acts twice: at the centre the gain is a * a. For +6 dB, a
  // is about 1.413 and a * a about 1.995.
  const double a = std::pow(10.0, gainDb / 40.0);
  const double w = 2.0 * kPi * centreHz / sampleRate;
  const double alpha = std::sin(w) / (2.0 * quality);
  const double c = std::cos(w);
  return Normalised(1 + alpha * a, -2 * c, 1 - alpha * a, 1 + alpha / a, -2 * c, 1 - alpha / a);
}

// The analogue prototypes behind the published 48 kHz coefficients, mapped with the bilinear transform, so every
// rate gets the same curve.
BiquadCoefficients BiquadCoefficients::KWeightingShelf(double sampleRate) {
  constexpr double f0 = 1681.974450955533;
  constexpr double gainDb = 3.999843853973347;
  constexpr double q = 0.7071752369554196;
  const double k = std::tan(kPi * f0 / sampleRate);
  const double vh = std::pow(10.0, gainDb / 20.0);
  const double vb = std::pow(vh, 0.4996667741545416);
  const double a0 = 1.0 + k / q + k * k;
  // At 0 Hz both sums come to 4 * k * k, a gain of 1; at half the sample rate the ratio is vh, the
  // full shelf.
  return Normalised(vh + vb * k / q + k * k, 2.0 * (k * k - vh), vh - vb * k / q + k * k, a0, 2.0 * (k * k - 1.0),
                    1.0 - k / q + k * k);
}

BiquadCoefficients BiquadCoefficients::KWeightingHighPass(double sampleRate) {
  constexpr double f0 = 38.13547087602444;
  constexpr double q = 0.5003270373238773;
  const double k = std::tan(kPi * f0 / sampleRate);
  const double a0 = 1.0 + k / q + k * k;
  // The numerator stays 1, -2, 1 instead of being divided by a0, so the gain near half the sample
  // rate is a0, about 1.005 at 48 kHz.
  return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

// Evaluates the transfer function on the unit circle, with z1 as a delay of one sample and z2 of
// two. A complete zero, such as a high-pass at 0 Hz, gives minus infinity.
double BiquadCoefficients::GainDbAt(double hz, double sampleRate) const {
  const std::complex<double> z1 = std::polar(1.0, -2.0 * kPi * hz / sampleRate);
  const std::complex<double> z2 = z1 * z1;
  const std::complex<double> h = (b0 + b1 * z1 + b2 * z2) / (1.0 + a1 * z1 + a2 * z2);
  return 20.0 * std::log10(std::abs(h));
}

}  // namespace sky
