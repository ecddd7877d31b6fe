/*
 * Renders the shipped effect recipes to samples and judges them by measurement: length, loudness,
 * peak, spectrum and how far they lie apart. GameRecipes loads the recipes once for all tests. The
 * GameEffect suite runs for each name in kGameEffectNames, and a separate test compares every pair
 * of those sounds.
 */
#include "art/sound/EffectRenderer.h"

#include <gtest/gtest.h>

#include "art/sound/EffectRecipeLoader.h"
#include "art/sound/Mixer.h"
#include "tests/art/SoundTestSupport.h"

namespace sky {
namespace {

using namespace sound_test;

const std::vector<EffectRecipe>& GameRecipes() {
  // Loaded on first use and kept until the program ends, so pointers that FindEffect returns into
  // it stay valid across tests. The loader's problems are dropped here; a game sound that failed
  // to load shows up as a missing name instead.
  static const std::vector<EffectRecipe> recipes = LoadEffectRecipes(ReadContent("sounds.json")).value;
  return recipes;
}

TEST(GameEffects, ContentHasEverySoundTheGamePlays) {
  EXPECT_EQ(MissingGameEffects(GameRecipes()), std::vector<std::string>{});
}

class GameEffect : public testing::TestWithParam<std::string_view> {};

TEST_P(GameEffect, IsShortAudibleAndUnclipped) {
  const EffectRecipe* recipe = FindEffect(GameRecipes(), GetParam());
  ASSERT_NE(recipe, nullptr);
  const PcmBuffer pcm = RenderEffect(*recipe);
  // The opening check below relies on this rate: 2205 frames at 44100 a second are the first 0.05
  // seconds.
  EXPECT_EQ(pcm.sampleRate, 44100);
  EXPECT_EQ(pcm.channels, 2);
  EXPECT_GT(pcm.seconds(), 0.03f);
  EXPECT_LT(pcm.seconds(), 3.0f);
  EXPECT_GT(RmsOf(pcm, 0, pcm.frames()), 0.01) << "too quiet to hear";
  // The extra 1 leaves room for rounding when the ceiling is scaled to 16-bit samples.
  EXPECT_LE(PeakOf(pcm), static_cast<int>(kSoftLimitCeiling * 32767.0f) + 1);
  // It starts at once: a button press must not wait for its tap.
  EXPECT_GT(RmsOf(pcm, 0, 2205), 0.001);
  // The trimmed end fades to silence instead of stopping on a click.
  EXPECT_LT(std::abs(pcm.samples[pcm.samples.size() - 1]), 200);
}

TEST_P(GameEffect, SameRecipeGivesSameSamples) {
  const EffectRecipe* recipe = FindEffect(GameRecipes(), GetParam());
  ASSERT_NE(recipe, nullptr);
  // Two renders are compared sample by sample, so state carried from one render to the next, or
  // noise seeded anew each time, would fail here.
  EXPECT_EQ(RenderEffect(*recipe).samples, RenderEffect(*recipe).samples);
}

INSTANTIATE_TEST_SUITE_P(Content, GameEffect, testing::ValuesIn(kGameEffectNames),
                         [](const testing::TestParamInfo<std::string_view>& info) { return std::string(info.param); });

TEST(GameEffects, EverySoundIsDistinctFromTheOthers) {
  std::vector<std::vector<double>> prints;
  std::vector<uint64_t> hashes;
  for (std::string_view name : kGameEffectNames) {
    const EffectRecipe* recipe = FindEffect(GameRecipes(), name);
    ASSERT_NE(recipe, nullptr) << name;
    const PcmBuffer pcm = RenderEffect(*recipe);
    prints.push_back(FingerprintOf(pcm));
    hashes.push_back(HashOf(pcm));
  }
  for (std::size_t a = 0; a < prints.size(); ++a) {
    // Starting at a + 1 takes each pair once and skips a sound against itself. Both lists were
    // filled in the order of kGameEffectNames, so the indices also find the names.
    for (std::size_t b = a + 1; b < prints.size(); ++b) {
      SCOPED_TRACE(std::string(kGameEffectNames[a]) + " vs " + std::string(kGameEffectNames[b]));
      EXPECT_NE(hashes[a], hashes[b]);
      // Different hashes only prove that some sample differs; the distance also rejects two sounds
      // with nearly the same fingerprint.
      EXPECT_GT(DistanceOf(prints[a], prints[b]), 0.02);
    }
  }
}

TEST(EffectRenderer, ThudIsLowAndSparkleIsHigh) {
  const PcmBuffer thud = RenderEffect(*FindEffect(GameRecipes(), "DropCube"));
  const PcmBuffer sparkle = RenderEffect(*FindEffect(GameRecipes(), "FullLine"));
  // Bands run from the highest octave down; the last three (below ~350 Hz) hold the body of a thud.
  const auto low = [](const std::vector<double>& p) { return p[6] + p[7] + p[8]; };
  EXPECT_GT(low(FingerprintOf(thud)), 0.3);
  EXPECT_LT(low(FingerprintOf(sparkle)), 0.1);
}

TEST(EffectRenderer, LongRecipeIsCutAtTheEffectLimit) {
  const auto recipes = LoadEffectRecipes(
      R"({"effects": {"Drone": {"notes": [{"instrument": "pad", "pitch": "C4", "length": 3.0}]}}})").value;
  ASSERT_EQ(recipes.size(), 1u);
  // The loader accepts the three-second note, so it is the renderer that has to keep to the limit.
  EXPECT_LE(RenderEffect(recipes[0]).seconds(), kMaxEffectSeconds);
}

}  // namespace
}  // namespace sky
