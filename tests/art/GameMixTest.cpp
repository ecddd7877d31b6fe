// The game's mix measured on the shipped clips, the way a player on a phone hears it. Each track's own share (its
// level, headroom, offset and varied repeats) is checked in MusicRendererTest's track table, through TrackMixChecks.h.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "art/sound/EffectRecipeLoader.h"
#include "art/sound/Loudness.h"
#include "art/sound/Mastering.h"
#include "tests/art/TrackMixChecks.h"

namespace sky {
namespace {

using namespace sound_test;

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
  for (std::string_view name :
       {"AddCoin", "FullLine", "LevelComplete", "OpenCountry", "Purchase", "Prize", "LandmarkDone"}) {
    SCOPED_TRACE(name);
    const MeasuredEffect& reward = find(name);
    EXPECT_LT(buzz.phone.integrated + 1.0, reward.phone.integrated);
    EXPECT_LT(buzz.fullBand, reward.fullBand);
  }
}

TEST(GameMix, TheCatalogueRepeatsSections) {
  int repeats = 0;
  for (const MusicTrack& track : Catalogue()) {
    for (const Pass& pass : PassesOf(track)) repeats += pass.occurrence > 0 ? 1 : 0;
  }
  EXPECT_GT(repeats, 10) << "the check that repeats are varied would have nothing to measure";
}

}  // namespace
}  // namespace sky
