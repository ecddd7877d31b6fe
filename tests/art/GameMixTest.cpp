// The game's mix measured on the rendered clips, the way a player on a phone hears it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "art/sound/Biquad.h"
#include "art/sound/Loudness.h"
#include "art/sound/Mastering.h"
#include "art/sound/MusicComposer.h"
#include "art/sound/EffectRecipeLoader.h"
#include "tests/art/SoundTestSupport.h"

namespace sky {
namespace {

using namespace sound_test;

// How far a track's loudest 3 s may rise above its integrated level (the busiest tracks reach about 4.2 LU). Every
// effect's loudest 400 ms must stand at least 3 LU above that, so at the default volumes (1 for the music and for an
// effect) no effect is lost under any track; checked per clip, so that each test renders only what it measures.
constexpr double kMusicLoudestStretchLu = 4.5;
constexpr double kEffectFloorLufs = kMusicPhoneLufs + kMusicLoudestStretchLu + 3.0;

int CeilingSample(float ceiling) { return static_cast<int>(ceiling * 32768.0f) + 1; }

struct MeasuredEffect {
  std::string name;
  std::shared_ptr<const PcmBuffer> pcm;
  Loudness phone;
  double fullBand = kSilentLufs;  // integrated, as on headphones
  double setLevel = 0.0;
};

const std::vector<MeasuredEffect>& Effects() {
  static const std::vector<MeasuredEffect> clips = [] {
    std::vector<MeasuredEffect> out;
    for (const EffectRecipe& recipe : LoadEffectRecipes(ReadContent("sounds.json")).value) {
      auto pcm = ShippedPcm(recipe.name);
      if (!pcm) {
        ADD_FAILURE() << recipe.name << " is not shipped";
        continue;
      }
      out.push_back({recipe.name, pcm, MeasureLoudness(*pcm, Listener::PhoneSpeaker),
                     MeasureLoudness(*pcm, Listener::FullBand).integrated, kEffectPhoneLufs + recipe.level});
    }
    return out;
  }();
  return clips;
}

// OpenAL adds a track and an effect sample by sample: with every track under the music's ceiling and every effect
// under the effects' one, their sum stays under full scale wherever the effect starts.
TEST(GameMix, TheCeilingsOfAnyTrackAndAnyEffectAddUpToLessThanFullScale) {
  EXPECT_LT(CeilingSample(kMusicCeiling) + CeilingSample(kEffectCeiling), 32767);
}

TEST(GameMix, EffectsSitAtTheirLevelAboveTheMusicUnderTheirCeilingWithoutOffset) {
  ASSERT_FALSE(Effects().empty());
  for (const MeasuredEffect& clip : Effects()) {
    SCOPED_TRACE(clip.name);
    EXPECT_NEAR(clip.phone.integrated, clip.setLevel, 3.0);
    EXPECT_GE(clip.phone.loudestMomentary, kEffectFloorLufs);
    EXPECT_LE(PeakOf(*clip.pcm), CeilingSample(kEffectCeiling));
    EXPECT_LT(DcOffsetDbfs(*clip.pcm), -60.0);
  }
}

// On a phone and on headphones alike.
TEST(GameMix, TheErrorBuzzIsQuieterThanEveryReward) {
  auto find = [](std::string_view name) -> const MeasuredEffect& {
    for (const MeasuredEffect& clip : Effects())
      if (clip.name == name) return clip;
    ADD_FAILURE() << name << " missing";
    return Effects().front();
  };
  const MeasuredEffect& buzz = find("DontMoney");
  for (std::string_view name : {"AddCoin", "FullLine", "LevelComplete", "OpenCountry"}) {
    SCOPED_TRACE(name);
    const MeasuredEffect& reward = find(name);
    EXPECT_LT(buzz.phone.integrated + 1.0, reward.phone.integrated);
    EXPECT_LT(buzz.fullBand, reward.fullBand);
  }
}

// The high band of a stretch of a track, as mono: what a melody's changes show in (the bass and the kick are the
// same in every pass and would hide them).
std::vector<double> HighBand(const PcmBuffer& pcm, std::size_t begin, std::size_t end) {
  const auto coefficients = BiquadCoefficients::HighPass(1000.0, std::sqrt(0.5), pcm.sampleRate);
  Biquad first(coefficients), second(coefficients);
  std::vector<double> out;
  for (std::size_t i = begin; i < end && i < pcm.frames(); ++i) {
    out.push_back(second.Process(first.Process((pcm.samples[2 * i] + pcm.samples[2 * i + 1]) / 65536.0)));
  }
  return out;
}

double NormalisedCorrelation(const std::vector<double>& a, const std::vector<double>& b) {
  double ab = 0.0, aa = 0.0, bb = 0.0;
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    ab += a[i] * b[i];
    aa += a[i] * a[i];
    bb += b[i] * b[i];
  }
  return aa > 0.0 && bb > 0.0 ? ab / std::sqrt(aa * bb) : 0.0;
}

struct Pass {
  int section = 0, occurrence = 0;
  double beginBeat = 0.0, endBeat = 0.0;
};

std::vector<Pass> PassesOf(const MusicTrack& track) {
  std::vector<Pass> passes;
  for (const ChordSpan& span : ChordTimeline(track)) {
    if (passes.empty() || passes.back().section != span.section || passes.back().occurrence != span.occurrence)
      passes.push_back({span.section, span.occurrence, span.beat, span.beat});
    passes.back().endBeat = span.beat + span.beats;
  }
  return passes;
}

double RepeatSimilarity(const MusicTrack& track, const PcmBuffer& pcm, const std::vector<Pass>& passes, const Pass& pass) {
  const double framesPerBeat = 60.0 / track.tempo * pcm.sampleRate;
  auto frame = [&](double beat) { return static_cast<std::size_t>(std::llround(beat * framesPerBeat)); };
  const Pass& first = *std::find_if(passes.begin(), passes.end(), [&](const Pass& p) {
    return p.section == pass.section && p.occurrence == 0;
  });
  const double beats = pass.endBeat - pass.beginBeat;
  return NormalisedCorrelation(HighBand(pcm, frame(first.beginBeat), frame(first.beginBeat + beats)),
                               HighBand(pcm, frame(pass.beginBeat), frame(pass.endBeat)));
}

// One test per track, so a run renders each track once: its level (within 0.75 LU of the music's, so any two tracks
// lie within 1.5 LU of each other), its loudest stretch, its headroom, its offset, and its repeated sections, none
// of which may be a near copy of the section's first pass above 1 kHz (where the melody and the voicings show).
class TrackMix : public testing::TestWithParam<int> {};

TEST_P(TrackMix, HoldsTheMusicLevelAndHeadroomAndVariesItsRepeats) {
  const MusicTrack* track = FindTrack(Catalogue(), GetParam());
  ASSERT_NE(track, nullptr);
  const auto shipped = ShippedPcm(std::to_string(track->id));
  ASSERT_NE(shipped, nullptr);
  const PcmBuffer& pcm = *shipped;
  const Loudness phone = MeasureLoudness(pcm, Listener::PhoneSpeaker);
  EXPECT_NEAR(phone.integrated, kMusicPhoneLufs, 0.75);
  EXPECT_LE(phone.loudestShortTerm, kMusicPhoneLufs + kMusicLoudestStretchLu);
  EXPECT_LE(PeakOf(pcm), CeilingSample(kMusicCeiling));
  EXPECT_LT(DcOffsetDbfs(pcm), -60.0);
  const std::vector<Pass> passes = PassesOf(*track);
  for (const Pass& pass : passes) {
    if (pass.occurrence == 0) continue;
    SCOPED_TRACE("section " + std::to_string(pass.section) + " pass " + std::to_string(pass.occurrence + 1));
    EXPECT_LE(RepeatSimilarity(*track, pcm, passes, pass), 0.9);
  }
}

TEST(GameMix, TheCatalogueRepeatsSections) {
  int repeats = 0;
  for (const MusicTrack& track : Catalogue()) {
    for (const Pass& pass : PassesOf(track)) repeats += pass.occurrence > 0 ? 1 : 0;
  }
  EXPECT_GT(repeats, 10) << "the repeated-section check above would have nothing to measure";
}

std::vector<int> TrackIds() {
  std::vector<int> ids;
  for (const MusicTrack& track : Catalogue()) ids.push_back(track.id);
  return ids;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, TrackMix, testing::ValuesIn(TrackIds()),
                         [](const testing::TestParamInfo<int>& info) { return "Track" + std::to_string(info.param); });

}  // namespace
}  // namespace sky
