// The game's mix measured on the rendered clips, the way a player on a phone hears it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "art/sound/Biquad.h"
#include "art/sound/Loudness.h"
#include "art/sound/Mastering.h"
#include "art/sound/MusicComposer.h"
#include "tests/art/RenderedSounds.h"

namespace sky {
namespace {

using namespace sound_test;

struct MeasuredClip {
  std::string name;
  const PcmBuffer* pcm = nullptr;
  Loudness phone;
  double fullBand = kSilentLufs;  // integrated, as on headphones
  int peak = 0;
  double setLevel = 0.0;  // effects: where the mix puts them
};

const std::vector<MeasuredClip>& Effects() {
  static const std::vector<MeasuredClip> clips = [] {
    std::vector<MeasuredClip> out;
    for (const EffectRecipe& recipe : GameRecipes()) {
      const PcmBuffer& pcm = RenderedEffect(recipe);
      out.push_back({recipe.name, &pcm, MeasureLoudness(pcm, Listener::PhoneSpeaker),
                     MeasureLoudness(pcm, Listener::FullBand).integrated, PeakOf(pcm), kEffectPhoneLufs + recipe.level});
    }
    return out;
  }();
  return clips;
}

const std::vector<MeasuredClip>& Tracks() {
  static const std::vector<MeasuredClip> clips = [] {
    std::vector<MeasuredClip> out;
    for (const MusicTrack& track : Catalogue()) {
      const PcmBuffer& pcm = RenderedTrack(track);
      out.push_back({"Music" + std::to_string(track.id), &pcm, MeasureLoudness(pcm, Listener::PhoneSpeaker),
                     MeasureLoudness(pcm, Listener::FullBand).integrated, PeakOf(pcm)});
    }
    return out;
  }();
  return clips;
}

TEST(GameMix, NoClipCarriesADcOffset) {
  for (const auto* group : {&Effects(), &Tracks()}) {
    for (const MeasuredClip& clip : *group) {
      SCOPED_TRACE(clip.name);
      EXPECT_LT(DcOffsetDbfs(*clip.pcm), -60.0);
    }
  }
}

TEST(GameMix, TracksAreEquallyLoudOnAPhone) {
  ASSERT_FALSE(Tracks().empty());
  const auto [quietest, loudest] = std::minmax_element(Tracks().begin(), Tracks().end(), [](auto& a, auto& b) {
    return a.phone.integrated < b.phone.integrated;
  });
  EXPECT_LE(loudest->phone.integrated - quietest->phone.integrated, 1.5)
      << quietest->name << " " << quietest->phone.integrated << " LUFS, " << loudest->name << " "
      << loudest->phone.integrated << " LUFS";
}

TEST(GameMix, EffectsSitAtTheirSetLevelOnAPhone) {
  for (const MeasuredClip& clip : Effects()) {
    SCOPED_TRACE(clip.name);
    EXPECT_NEAR(clip.phone.integrated, clip.setLevel, 3.0);
  }
}

// On a phone and on headphones alike.
TEST(GameMix, TheErrorBuzzIsQuieterThanEveryReward) {
  auto find = [](std::string_view name) -> const MeasuredClip& {
    for (const MeasuredClip& clip : Effects())
      if (clip.name == name) return clip;
    ADD_FAILURE() << name << " missing";
    return Effects().front();
  };
  const MeasuredClip& buzz = find("DontMoney");
  for (std::string_view name : {"AddCoin", "FullLine", "LevelComplete", "OpenCountry"}) {
    SCOPED_TRACE(name);
    const MeasuredClip& reward = find(name);
    EXPECT_LT(buzz.phone.integrated + 1.0, reward.phone.integrated);
    EXPECT_LT(buzz.fullBand, reward.fullBand);
  }
}

// At the default volumes (1 for the music and for an effect) every effect's loudest 400 ms stands at least 3 dB
// above the loudest 3 s of any track, so a tap is never lost under the music.
TEST(GameMix, EveryEffectStandsAboveTheMusic) {
  double music = kSilentLufs;
  for (const MeasuredClip& track : Tracks()) music = std::max(music, track.phone.loudestShortTerm);
  for (const MeasuredClip& clip : Effects()) {
    SCOPED_TRACE(clip.name);
    EXPECT_GE(clip.phone.loudestMomentary, music + 3.0);
  }
}

// OpenAL adds the sources as they are; the peaks of any track and any effect together stay under full scale, so
// they do whenever the effect starts.
TEST(GameMix, AnyTrackWithAnyEffectStaysUnderFullScale) {
  for (const MeasuredClip& track : Tracks()) {
    for (const MeasuredClip& effect : Effects()) {
      SCOPED_TRACE(track.name + " + " + effect.name);
      EXPECT_LT(track.peak + effect.peak, 32767);
    }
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

TEST(GameMix, RepeatedSectionsAreNoCopiesOfTheirFirstPass) {
  int repeats = 0;
  for (const MusicTrack& track : Catalogue()) {
    const PcmBuffer& pcm = RenderedTrack(track);
    const double framesPerBeat = 60.0 / track.tempo * pcm.sampleRate;
    auto frame = [&](double beat) { return static_cast<std::size_t>(std::llround(beat * framesPerBeat)); };
    const std::vector<Pass> passes = PassesOf(track);
    for (const Pass& pass : passes) {
      if (pass.occurrence == 0) continue;
      const Pass& first = *std::find_if(passes.begin(), passes.end(), [&](const Pass& p) {
        return p.section == pass.section && p.occurrence == 0;
      });
      SCOPED_TRACE("track " + std::to_string(track.id) + " section " + std::to_string(pass.section) + " pass " +
                   std::to_string(pass.occurrence + 1));
      const double beats = pass.endBeat - pass.beginBeat;
      const double similarity = NormalisedCorrelation(HighBand(pcm, frame(first.beginBeat), frame(first.beginBeat + beats)),
                                                      HighBand(pcm, frame(pass.beginBeat), frame(pass.endBeat)));
      EXPECT_LE(similarity, 0.9);
      ++repeats;
    }
  }
  EXPECT_GT(repeats, 10) << "the catalogue's forms repeat sections";
}

}  // namespace
}  // namespace sky
