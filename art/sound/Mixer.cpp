/*
 * Sums mono voices into a stereo float bus and turns the result into 16-bit PCM. Levels may pass
 * full scale while voices are being added, since nothing is limited until ToPcm runs each sample
 * through SoftLimit.
 */
#include "art/sound/Mixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sky {

Mixer::Mixer(std::size_t frames, bool looping) : looping_(looping), left_(frames, 0.0f), right_(frames, 0.0f) {}

void Mixer::Add(const std::vector<float>& mono, int64_t startFrame, float gain, float pan) {
  const int64_t length = static_cast<int64_t>(left_.size());
  if (length == 0) return;
  // Maps pan to a quarter circle. The factor sqrt(2) makes the centre (45 degrees) play at the
  // plain gain on both sides, while hard right gives 0 and 1.41 times the gain.
  const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * std::numbers::pi_v<float>;
  const float gainLeft = gain * std::cos(angle) * std::numbers::sqrt2_v<float>;
  const float gainRight = gain * std::sin(angle) * std::numbers::sqrt2_v<float>;
  // In a loop the sound may wrap past the end once or more; each stretch is a plain add without branches.
  int64_t position = looping_ ? ((startFrame % length) + length) % length : startFrame;
  std::size_t from = 0;
  // Only without looping can the position be negative: a start of -100 skips the sound's first 100
  // samples.
  if (position < 0) {
    from = static_cast<std::size_t>(-position);
    position = 0;
  }
  while (from < mono.size() && position < length) {
    const std::size_t count = std::min(mono.size() - from, static_cast<std::size_t>(length - position));
    float* l = left_.data() + position;
    float* r = right_.data() + position;
    const float* in = mono.data() + from;
    for (std::size_t k = 0; k < count; ++k) l[k] += in[k] * gainLeft;
    for (std::size_t k = 0; k < count; ++k) r[k] += in[k] * gainRight;
    from += count;
    // Without looping the rest is cut off; in a loop of 100 frames, 250 samples from frame 80 are
    // added as 20, 100, 100 and 30.
    if (!looping_) break;
    position = 0;
  }
}

void Mixer::AddBus(const Mixer& other, float gain) {
  // The shorter length bounds the loop, so surplus frames of either bus are left alone.
  const std::size_t n = std::min(frames(), other.frames());
  for (std::size_t i = 0; i < n; ++i) {
    left_[i] += other.left_[i] * gain;
    right_[i] += other.right_[i] * gain;
  }
}

float Mixer::Peak() const {
  float peak = 0.0f;
  for (std::size_t i = 0; i < frames(); ++i) peak = std::max({peak, std::fabs(left_[i]), std::fabs(right_[i])});
  return peak;
}

float Mixer::Rms() const {
  if (frames() == 0) return 0.0f;
  double sum = 0.0;
  for (std::size_t i = 0; i < frames(); ++i) sum += left_[i] * left_[i] + right_[i] * right_[i];
  // Averages over both channels, hence twice the frame count.
  return static_cast<float>(std::sqrt(sum / (2.0 * static_cast<double>(frames()))));
}

void Mixer::Scale(float gain) {
  for (float& s : left_) s *= gain;
  for (float& s : right_) s *= gain;
}

float SoftLimit(float sample) {
  constexpr float knee = 0.6f;
  constexpr float range = kSoftLimitCeiling - knee;
  const float magnitude = std::fabs(sample);
  if (magnitude <= knee) return sample;
  // The curve leaves the knee with slope 1, so there is no corner there, and approaches 0.97: an
  // input of 0.97 gives 0.6 + 0.37 * tanh(1), about 0.88.
  const float bent = knee + range * std::tanh((magnitude - knee) / range);
  return std::copysign(bent, sample);
}

PcmBuffer ToPcm(const Mixer& mix, int sampleRate) {
  PcmBuffer pcm;
  pcm.sampleRate = sampleRate;
  pcm.channels = 2;
  pcm.samples.resize(mix.frames() * 2);
  auto toInt = [](float sample) {
    return static_cast<int16_t>(std::lround(std::clamp(SoftLimit(sample), -1.0f, 1.0f) * 32767.0f));
  };
  for (std::size_t i = 0; i < mix.frames(); ++i) {
    pcm.samples[2 * i] = toInt(mix.left()[i]);
    pcm.samples[2 * i + 1] = toInt(mix.right()[i]);
  }
  return pcm;
}

}  // namespace sky
