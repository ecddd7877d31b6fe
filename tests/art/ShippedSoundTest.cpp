// Every effect and track the game ships, made as it plays: none clips, none is silent, and no track clicks where
// its loop starts over.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "tests/art/SoundTestSupport.h"

namespace sky {
namespace {

using namespace sound_test;

constexpr int kFullScale = 32767;
constexpr double kAudibleRms = 0.001;  // -60 dBFS
constexpr int kSeamNeighbourhood = 16;
constexpr int kMedianStepsAllowed = 4;

int Sample(const PcmBuffer& pcm, std::size_t frame, int channel) {
  return pcm.samples[frame * static_cast<std::size_t>(pcm.channels) + static_cast<std::size_t>(channel)];
}

// |step| from frame to frame, on one channel; the step into frame 0 is the one from the last frame, as the loop plays.
int StepInto(const PcmBuffer& pcm, std::size_t frame, int channel) {
  const std::size_t before = frame == 0 ? pcm.frames() - 1 : frame - 1;
  return std::abs(Sample(pcm, frame, channel) - Sample(pcm, before, channel));
}

int MedianStep(const PcmBuffer& pcm, int channel) {
  std::vector<int> steps;
  for (std::size_t i = 1; i < pcm.frames(); ++i) steps.push_back(StepInto(pcm, i, channel));
  std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() / 2), steps.end());
  return steps[steps.size() / 2];
}

// The largest step the music itself makes just before and just after the seam (a note may begin right on it).
int LargestStepNearTheSeam(const PcmBuffer& pcm, int channel) {
  int largest = 0;
  for (std::size_t k = 1; k <= kSeamNeighbourhood; ++k) {
    largest = std::max(largest, StepInto(pcm, k, channel));
    largest = std::max(largest, StepInto(pcm, pcm.frames() - k, channel));
  }
  return largest;
}

// Frames [begin, end) between the first and the last sample above the audible floor.
std::pair<std::size_t, std::size_t> SoundingPart(const PcmBuffer& pcm) {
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

bool IsTrack(const std::string& name) { return !name.empty() && std::isdigit(static_cast<unsigned char>(name[0])); }

class ShippedSound : public testing::TestWithParam<std::string> {};

// One test per sound, so a track is made once per test process (the suite runs each test on its own).
TEST_P(ShippedSound, NeitherClipsNorFallsSilentNorClicksWhereItLoops) {
  auto pcm = sound_test::ShippedPcm(GetParam());
  ASSERT_NE(pcm, nullptr);
  ASSERT_GT(pcm->frames(), static_cast<std::size_t>(4 * kSeamNeighbourhood));
  EXPECT_LT(PeakOf(*pcm), kFullScale) << "clips";

  auto [begin, end] = SoundingPart(*pcm);
  EXPECT_GT(RmsOf(*pcm, begin, end), kAudibleRms) << "silent, or quieter than -60 dBFS where it sounds";

  if (!IsTrack(GetParam())) return;  // effects do not loop
  for (int channel = 0; channel < pcm->channels; ++channel) {
    const int seam = StepInto(*pcm, 0, channel);
    const int allowed = std::max(kMedianStepsAllowed * MedianStep(*pcm, channel), LargestStepNearTheSeam(*pcm, channel));
    EXPECT_LE(seam, allowed) << "a click at the loop's seam, channel " << channel;
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogues, ShippedSound, testing::ValuesIn(ShippedSoundNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           return IsTrack(info.param) ? "Track" + info.param : info.param;
                         });

}  // namespace
}  // namespace sky
