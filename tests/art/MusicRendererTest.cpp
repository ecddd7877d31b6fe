#include "art/sound/MusicRenderer.h"

#include <gtest/gtest.h>

#include "art/sound/MusicCatalogueLoader.h"
#include "art/sound/MusicComposer.h"
#include "art/sound/Mixer.h"
#include "tests/art/ClipChecks.h"
#include "tests/art/TrackMixChecks.h"

namespace sky {
namespace {

using namespace sound_test;

// The |step| between neighbouring samples of one channel that only one step in a thousand exceeds.
int TypicalLargeStep(const PcmBuffer& pcm, int channel) {
  std::vector<int> steps;
  const std::size_t frames = pcm.frames();
  for (std::size_t i = 1; i < frames; ++i) {
    steps.push_back(std::abs(pcm.samples[2 * i + channel] - pcm.samples[2 * (i - 1) + channel]));
  }
  const std::size_t rank = steps.size() - steps.size() / 1000;
  std::nth_element(steps.begin(), steps.begin() + static_cast<long>(rank), steps.end());
  return steps[rank];
}

// Longest run of quiet, in seconds, measured in quarter-second windows.
double LongestQuietSeconds(const PcmBuffer& pcm, double quietRms) {
  const std::size_t window = 11025;
  double longest = 0.0, current = 0.0;
  for (std::size_t begin = 0; begin + window <= pcm.frames(); begin += window) {
    current = RmsOf(pcm, begin, begin + window) < quietRms ? current + 0.25 : 0.0;
    longest = std::max(longest, current);
  }
  return longest;
}

class TrackRender : public testing::TestWithParam<int> {
 protected:
  const MusicTrack& Track() const { return *FindTrack(Catalogue(), GetParam()); }
};

// Everything about the game's clip of a track in one test, so a track is made only twice per run (seconds each under
// the sanitizers, and every test runs in a process of its own): a seamless loop of its length, the mix it must hold,
// and the same samples when made again from the same data.
TEST_P(TrackRender, IsOneSeamlessAudibleLoopOfItsOwnLengthHoldingTheMixAndMadeAlike) {
  ASSERT_NE(FindTrack(Catalogue(), GetParam()), nullptr);
  const MusicTrack& track = Track();
  const auto shipped = ShippedPcm(std::to_string(track.id));  // the game's clip of the track: RenderTrack's samples
  ASSERT_NE(shipped, nullptr);
  const PcmBuffer& pcm = *shipped;
  EXPECT_EQ(pcm.sampleRate, 44100);
  EXPECT_EQ(pcm.channels, 2);
  EXPECT_EQ(static_cast<int64_t>(pcm.frames()), track.LoopFrames(44100));
  EXPECT_NEAR(pcm.seconds(), track.LoopSeconds(), 0.001);
  EXPECT_LE(PeakOf(pcm), static_cast<int>(kSoftLimitCeiling * 32767.0f) + 1);
  EXPECT_GT(RmsOf(pcm, 0, pcm.frames()), 0.01);
  EXPECT_LT(LongestQuietSeconds(pcm, 0.004), 2.0) << "a long silent stretch";
  ExpectNoClippingAndRealSound(pcm);
  ExpectClickFreeSeam(pcm);
  ExpectTrackMix(track, pcm);
  // Going from the last frame back to the first is no bigger a step than the music makes anyway: no click.
  const std::size_t last = pcm.frames() - 1;
  for (int channel = 0; channel < 2; ++channel) {
    const int seam = std::abs(pcm.samples[static_cast<std::size_t>(channel)] - pcm.samples[2 * last + channel]);
    EXPECT_LE(seam, TypicalLargeStep(pcm, channel)) << "channel " << channel;
  }
  EXPECT_EQ(HashOf(pcm), HashOf(RenderTrack(track))) << "the game's clip, made again";
}

TEST_P(TrackRender, SameDataGivesSameNotes) {
  ASSERT_NE(FindTrack(Catalogue(), GetParam()), nullptr);
  const MusicTrack& track = Track();
  EXPECT_EQ(ComposeTrack(track).notes, ComposeTrack(track).notes);
}

std::vector<int> TrackIds() {
  std::vector<int> ids;
  for (const MusicTrack& track : LoadMusicCatalogue(ReadContent("music.json")).value) ids.push_back(track.id);
  return ids;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, TrackRender, testing::ValuesIn(TrackIds()),
                         [](const testing::TestParamInfo<int>& info) { return "Track" + std::to_string(info.param); });

TEST(MusicRenderer, StoppedRenderGivesNothing) {
  std::stop_source stop;
  stop.request_stop();
  EXPECT_EQ(RenderTrack(Catalogue().front(), stop.get_token()), std::nullopt);
}

// A note held over the end of the loop must go on at the start, not stop dead at the seam.
TEST(MusicRenderer, NoteOverTheEndContinuesAtTheStart) {
  MusicTrack track = Catalogue().front();
  track.parts.resize(1);
  track.parts[0].reverb = 0.0f;
  track.parts[0].echo = 0.0f;
  Composition composition;
  composition.totalBeats = track.TotalBeats();
  composition.notes.push_back({0, composition.totalBeats - 0.5, 2.0, 60.0f, 0.9f});
  const PcmBuffer pcm = RenderComposition(track, composition);
  EXPECT_GT(RmsOf(pcm, 0, 4410), 0.01);
  EXPECT_LT(RmsOf(pcm, pcm.frames() / 2, pcm.frames() / 2 + 4410), 1e-4);
}

}  // namespace
}  // namespace sky
