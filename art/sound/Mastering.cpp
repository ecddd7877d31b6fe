/*
 * Filters the lowest frequencies out of a finished bus, then brings it to a target phone-speaker
 * loudness under a peak ceiling, all in place. MasterClip filters first, so the level is measured
 * on what remains, then repeats measuring, scaling and limiting.
 */
#include "art/sound/Mastering.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "art/sound/Biquad.h"
#include "art/sound/Limiter.h"
#include "art/sound/Loudness.h"

namespace sky {
namespace {

constexpr double kDcBlockerHz = 5.0;
constexpr double kSubsonicHz = 35.0;
constexpr double kSubsonicQuality = 0.5;  // below Butterworth: a gentle knee, no bump above the cutoff
constexpr double kWarmUpSeconds = 1.0;    // the filters forget their start within a few tens of milliseconds
constexpr int kLevelPasses = 6;
constexpr double kLevelTolerance = 0.1;   // LU

// A one-pole DC blocker (a zero at DC, a pole just inside it) and a second-order high-pass.
class SubsonicFilter {
 public:
  explicit SubsonicFilter(int sampleRate)
      : pole_(1.0 - 2.0 * std::numbers::pi * kDcBlockerHz / sampleRate),
        highPass_(BiquadCoefficients::HighPass(kSubsonicHz, kSubsonicQuality, sampleRate)) {}
  float Process(float x) {
    // Only changes in the input pass; the pole lets a held offset decay to zero.
    const double blocked = x - previousIn_ + pole_ * previousOut_;
    previousIn_ = x;
    previousOut_ = blocked;
    return static_cast<float>(highPass_.Process(blocked));
  }

 private:
  double pole_;
  Biquad highPass_;
  double previousIn_ = 0.0, previousOut_ = 0.0;
};

void FilterChannel(std::vector<float>& channel, bool looping, int sampleRate) {
  SubsonicFilter filter(sampleRate);
  if (looping) {
    // Running the loop's last second through first, output discarded, leaves the filter at frame 0
    // as if the loop had just come round, so the seam does not click.
    const std::size_t warmUp = std::min(channel.size(), static_cast<std::size_t>(kWarmUpSeconds * sampleRate));
    for (std::size_t i = channel.size() - warmUp; i < channel.size(); ++i) filter.Process(channel[i]);
  }
  for (float& s : channel) s = filter.Process(s);
}

double PhoneLoudness(const Mixer& bus, int sampleRate) {
  return MeasureLoudness(bus.left(), bus.right(), sampleRate, Listener::PhoneSpeaker).integrated;
}

}  // namespace

void RemoveSubsonics(Mixer& bus, int sampleRate) {
  FilterChannel(bus.left(), bus.looping(), sampleRate);
  FilterChannel(bus.right(), bus.looping(), sampleRate);
}

void MasterClip(Mixer& bus, const MasterLevel& level, int sampleRate) {
  RemoveSubsonics(bus, sampleRate);
  // Limiting lowers the loudness again, hence the repeats. Each pass ends with the limiter, so
  // peaks win if the target is still missed after the last.
  for (int pass = 0; pass < kLevelPasses; ++pass) {
    const double measured = PhoneLoudness(bus, sampleRate);
    if (measured <= kSilentLufs) return;
    if (std::fabs(measured - level.phoneLufs) < kLevelTolerance && bus.Peak() <= level.ceiling) return;
    // Measured -20 against a target of -14 scales by 10^(6/20), about 2.
    bus.Scale(static_cast<float>(std::pow(10.0, (level.phoneLufs - measured) / 20.0)));
    LimitPeaks(bus, level.ceiling, sampleRate);
  }
}

}  // namespace sky
