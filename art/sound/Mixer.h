#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio/PcmBuffer.h"

namespace sky {

// A stereo float bus that voices are added into. In looping mode a sound that runs past the end continues from the
// start, so a music loop's last notes ring on into its first bar instead of being cut (no click at the seam).
class Mixer {
 public:
  Mixer(std::size_t frames, bool looping);

  // Adds a mono sound at `startFrame`, panned (-1 left .. 1 right) with constant power.
  void Add(const std::vector<float>& mono, int64_t startFrame, float gain, float pan);
  // Adds another bus of the same length.
  void AddBus(const Mixer& other, float gain);

  std::size_t frames() const { return left_.size(); }
  bool looping() const { return looping_; }
  std::vector<float>& left() { return left_; }
  std::vector<float>& right() { return right_; }
  const std::vector<float>& left() const { return left_; }
  const std::vector<float>& right() const { return right_; }

  float Peak() const;
  float Rms() const;
  void Scale(float gain);

 private:
  bool looping_;
  std::vector<float> left_;
  std::vector<float> right_;
};

// Passes quiet signals untouched and bends louder ones smoothly towards full scale, so nothing ever clips.
float SoftLimit(float sample);
inline constexpr float kSoftLimitCeiling = 0.97f;

// Limits and converts the bus to 16-bit stereo PCM.
PcmBuffer ToPcm(const Mixer& mix, int sampleRate);

}  // namespace sky
