#pragma once
// The checks every shipped sound passes: no sample at full scale, real energy where it sounds, and for a track no
// click where its loop starts over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "tests/art/SoundTestSupport.h"

namespace sky::sound_test {

inline constexpr int kFullScale = 32767;
inline constexpr double kAudibleRms = 0.001;  // -60 dBFS
inline constexpr int kSeamNeighbourhood = 16;
inline constexpr int kMedianStepsAllowed = 4;

inline int Sample(const PcmBuffer& pcm, std::size_t frame, int channel) {
  return pcm.samples[frame * static_cast<std::size_t>(pcm.channels) + static_cast<std::size_t>(channel)];
}

// |step| from frame to frame, on one channel; the step into frame 0 is the one from the last frame, as the loop plays.
inline int StepInto(const PcmBuffer& pcm, std::size_t frame, int channel) {
  const std::size_t before = frame == 0 ? pcm.frames() - 1 : frame - 1;
  return std::abs(Sample(pcm, frame, channel) - Sample(pcm, before, channel));
}

inline int MedianStep(const PcmBuffer& pcm, int channel) {
  std::vector<int> steps;
  for (std::size_t i = 1; i < pcm.frames(); ++i) steps.push_back(StepInto(pcm, i, channel));
  std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() / 2), steps.end());
  return steps[steps.size() / 2];
}

// The largest step the music itself makes just before and just after the seam (a note may begin right on it).
inline int LargestStepNearTheSeam(const PcmBuffer& pcm, int channel) {
  int largest = 0;
  for (std::size_t k = 1; k <= kSeamNeighbourhood; ++k) {
    largest = std::max(largest, StepInto(pcm, k, channel));
    largest = std::max(largest, StepInto(pcm, pcm.frames() - k, channel));
  }
  return largest;
}

// Frames [begin, end) between the first and the last sample above the audible floor.
inline std::pair<std::size_t, std::size_t> SoundingPart(const PcmBuffer& pcm) {
  const int floor = static_cast<int>(kAudibleRms * kFullScale);
  auto loud = [&](std::size_t frame) {
    for (int c = 0; c < pcm.channels; ++c)
      if (std::abs(Sample(pcm, frame, c)) > floor) return true;
    return false;
  };
  std::size_t begin = 0, end = pcm.frames();
  while (begin < end && !loud(begin)) ++begin;
  while (end > begin && !loud(end - 1)) --end;
  return {begin, end};
}

inline void ExpectNoClippingAndRealSound(const PcmBuffer& pcm) {
  EXPECT_LT(PeakOf(pcm), kFullScale) << "clips";
  auto [begin, end] = SoundingPart(pcm);
  EXPECT_GT(RmsOf(pcm, begin, end), kAudibleRms) << "silent, or quieter than -60 dBFS where it sounds";
}

// The step from the last frame back to the first is one the music could make anyway: at most a few typical steps,
// or no bigger than the steps right around it (a note may begin right on the seam).
inline void ExpectClickFreeSeam(const PcmBuffer& pcm) {
  ASSERT_GT(pcm.frames(), static_cast<std::size_t>(4 * kSeamNeighbourhood));
  for (int channel = 0; channel < pcm.channels; ++channel) {
    const int seam = StepInto(pcm, 0, channel);
    const int allowed = std::max(kMedianStepsAllowed * MedianStep(pcm, channel), LargestStepNearTheSeam(pcm, channel));
    EXPECT_LE(seam, allowed) << "a click at the loop's seam, channel " << channel;
  }
}

}  // namespace sky::sound_test
