/*
 * Measures how loud a signal is to a listener, along with its peak and DC offset. MeasureLoudness
 * filters each channel and sums the squares into one power track, which WindowMeans cuts into
 * overlapping windows. GatedMean averages these for the integrated figure, while Loudest picks the
 * top one. Means stay in linear power until ToLufs turns the result into a level.
 */
#include "art/sound/Loudness.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "art/sound/Biquad.h"

namespace sky {
namespace {

constexpr double kBlockSeconds = 0.4;
constexpr double kHopSeconds = 0.1;  // 75 % overlap
constexpr double kShortTermSeconds = 3.0;
constexpr double kAbsoluteGate = -70.0;
constexpr double kRelativeGate = -10.0;
constexpr double kPhoneCutoffHz = 400.0;

// A mean square of 0.5 gives -0.691 - 3.01, about -3.7. Zero skips the logarithm, but a tiny
// positive value can read below kSilentLufs, so test for silence with <=.
double ToLufs(double meanSquare) { return meanSquare > 0.0 ? -0.691 + 10.0 * std::log10(meanSquare) : kSilentLufs; }

// Adds the K-weighted square of one channel into `power`, frame by frame.
void AddWeightedPower(std::span<const float> channel, int sampleRate, Listener listener, std::vector<double>& power) {
  const double rate = sampleRate;
  std::vector<Biquad> chain;
  if (listener == Listener::PhoneSpeaker) {
    // Two separate second-order stages, each with its own state, make the 24 dB/octave slope.
    const auto speaker = BiquadCoefficients::HighPass(kPhoneCutoffHz, std::sqrt(0.5), rate);
    chain.insert(chain.end(), {Biquad(speaker), Biquad(speaker)});
  }
  chain.emplace_back(BiquadCoefficients::KWeightingShelf(rate));
  chain.emplace_back(BiquadCoefficients::KWeightingHighPass(rate));
  for (std::size_t i = 0; i < channel.size(); ++i) {
    double x = channel[i];
    for (Biquad& stage : chain) x = stage.Process(x);
    // Added, not assigned, so a second channel sums onto the first; the caller supplies zeroed
    // power at least as long as the channel.
    power[i] += x * x;
  }
}

// Mean of `power` over every window of `window` frames that starts on a multiple of `hop` (the last one may reach
// past the end: it is read as silence there).
std::vector<double> WindowMeans(const std::vector<double>& power, std::size_t window, std::size_t hop) {
  // Running sums make each window one subtraction, so a fine hop stays cheap.
  std::vector<double> prefix(power.size() + 1, 0.0);
  for (std::size_t i = 0; i < power.size(); ++i) prefix[i + 1] = prefix[i] + power[i];
  std::vector<double> means;
  // The window at 0 is taken even when the signal is too short; later ones must fit. `hop` must be
  // at least 1 for the loop to advance.
  for (std::size_t begin = 0; begin == 0 || begin + window <= power.size(); begin += hop) {
    const std::size_t end = std::min(begin + window, power.size());
    // Dividing by the full window counts the missing frames as silence: 0.2 s of steady tone in a
    // 0.4 s window reads 3 dB lower.
    means.push_back((prefix[end] - prefix[begin]) / static_cast<double>(window));
  }
  return means;
}

// Returns 0 when no block passes the gate, which ToLufs reads as silence.
double GatedMean(const std::vector<double>& blocks, double gateLufs) {
  double sum = 0.0;
  int count = 0;
  for (double block : blocks) {
    if (ToLufs(block) <= gateLufs) continue;
    sum += block;
    ++count;
  }
  return count > 0 ? sum / count : 0.0;
}

double Loudest(const std::vector<double>& windows) {
  return windows.empty() ? kSilentLufs : ToLufs(*std::max_element(windows.begin(), windows.end()));
}

std::vector<float> Channel(const PcmBuffer& pcm, int channel) {
  std::vector<float> out(pcm.frames());
  const auto stride = static_cast<std::size_t>(pcm.channels);
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] = static_cast<float>(pcm.samples[i * stride + static_cast<std::size_t>(channel)] / 32768.0);
  }
  return out;
}

}  // namespace

Loudness MeasureLoudness(std::span<const float> left, std::span<const float> right, int sampleRate, Listener listener) {
  Loudness result;
  if (left.empty() || sampleRate <= 0) return result;
  std::vector<double> power(left.size(), 0.0);
  AddWeightedPower(left, sampleRate, listener, power);
  if (!right.empty()) AddWeightedPower(right.first(std::min(right.size(), left.size())), sampleRate, listener, power);

  const auto frames = [&](double seconds) { return static_cast<std::size_t>(std::lround(seconds * sampleRate)); };
  const std::vector<double> blocks = WindowMeans(power, frames(kBlockSeconds), frames(kHopSeconds));
  // Half the blocks at -20 and half at -50 average about -23, so the second gate is -33 and only
  // the -20 blocks count.
  const double ungated = GatedMean(blocks, kAbsoluteGate);
  result.integrated = ToLufs(GatedMean(blocks, std::max(kAbsoluteGate, ToLufs(ungated) + kRelativeGate)));
  // The loudest windows are looked for on a finer grid than the blocks, so a short hit is not split in two.
  const std::size_t fine = frames(0.01);
  result.loudestMomentary = Loudest(WindowMeans(power, frames(kBlockSeconds), fine));
  result.loudestShortTerm = Loudest(WindowMeans(power, frames(kShortTermSeconds), fine));
  return result;
}

Loudness MeasureLoudness(const PcmBuffer& pcm, Listener listener) {
  if (pcm.channels < 1 || pcm.channels > 2) return {};
  const std::vector<float> left = Channel(pcm, 0);
  const std::vector<float> right = pcm.channels == 2 ? Channel(pcm, 1) : std::vector<float>{};
  return MeasureLoudness(left, right, pcm.sampleRate, listener);
}

double PeakDbfs(const PcmBuffer& pcm) {
  int peak = 0;
  // Widened to int first, since 32768, the magnitude of the lowest sample, does not fit in
  // int16_t.
  for (int16_t s : pcm.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak > 0 ? 20.0 * std::log10(peak / 32768.0) : kSilentLufs;
}

double DcOffsetDbfs(const PcmBuffer& pcm) {
  const std::size_t frames = pcm.frames();
  if (frames == 0) return kSilentLufs;
  double worst = 0.0;
  // Channels are averaged separately so that opposite offsets cannot cancel.
  for (int c = 0; c < pcm.channels; ++c) {
    double sum = 0.0;
    for (std::size_t i = 0; i < frames; ++i) sum += pcm.samples[i * static_cast<std::size_t>(pcm.channels) + static_cast<std::size_t>(c)];
    worst = std::max(worst, std::fabs(sum / static_cast<double>(frames) / 32768.0));
  }
  return worst > 0.0 ? 20.0 * std::log10(worst) : kSilentLufs;
}

}  // namespace sky
