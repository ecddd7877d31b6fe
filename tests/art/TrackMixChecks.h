#pragma once
// The mix a music track must hold, checked on its shipped clip: its level and loudest stretch through the phone
// model, its headroom, its offset, and its repeated sections, none a near copy of the section's first pass. Called
// from the track table in MusicRendererTest, which makes each track once per test process.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/sound/Biquad.h"
#include "art/sound/Loudness.h"
#include "art/sound/Mastering.h"
#include "art/sound/MusicComposer.h"
#include "tests/art/SoundTestSupport.h"

namespace sky::sound_test {

// How far a track's loudest 3 s may rise above its integrated level (the busiest tracks reach about 4.2 LU). Every
// effect's loudest 400 ms must stand at least 3 LU above that, so at the default volumes (1 for the music and for an
// effect) no effect is lost under any track, while each clip is checked on its own.
inline constexpr double kMusicLoudestStretchLu = 4.5;
inline constexpr double kEffectFloorLufs = kMusicPhoneLufs + kMusicLoudestStretchLu + 3.0;
// Each track within this of the music's level, so any two lie within 1.5 LU of each other.
inline constexpr double kTrackLevelToleranceLu = 0.75;
inline constexpr double kMostSimilarRepeat = 0.9;

// The largest sample a clip under `ceiling` may hold.
inline int CeilingSample(float ceiling) { return static_cast<int>(ceiling * 32768.0f) + 1; }

// The high band of a stretch of a track, as mono: what a melody's changes show in (the bass and the kick are the
// same in every pass and would hide them).
inline std::vector<double> HighBand(const PcmBuffer& pcm, std::size_t begin, std::size_t end) {
  const auto coefficients = BiquadCoefficients::HighPass(1000.0, std::sqrt(0.5), pcm.sampleRate);
  Biquad first(coefficients), second(coefficients);
  std::vector<double> out;
  for (std::size_t i = begin; i < end && i < pcm.frames(); ++i) {
    out.push_back(second.Process(first.Process((pcm.samples[2 * i] + pcm.samples[2 * i + 1]) / 65536.0)));
  }
  return out;
}

inline double NormalisedCorrelation(const std::vector<double>& a, const std::vector<double>& b) {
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

inline std::vector<Pass> PassesOf(const MusicTrack& track) {
  std::vector<Pass> passes;
  for (const ChordSpan& span : ChordTimeline(track)) {
    if (passes.empty() || passes.back().section != span.section || passes.back().occurrence != span.occurrence)
      passes.push_back({span.section, span.occurrence, span.beat, span.beat});
    passes.back().endBeat = span.beat + span.beats;
  }
  return passes;
}

inline double RepeatSimilarity(const MusicTrack& track, const PcmBuffer& pcm, const std::vector<Pass>& passes, const Pass& pass) {
  const double framesPerBeat = 60.0 / track.tempo * pcm.sampleRate;
  auto frame = [&](double beat) { return static_cast<std::size_t>(std::llround(beat * framesPerBeat)); };
  const Pass& first = *std::find_if(passes.begin(), passes.end(), [&](const Pass& p) {
    return p.section == pass.section && p.occurrence == 0;
  });
  const double beats = pass.endBeat - pass.beginBeat;
  return NormalisedCorrelation(HighBand(pcm, frame(first.beginBeat), frame(first.beginBeat + beats)),
                               HighBand(pcm, frame(pass.beginBeat), frame(pass.endBeat)));
}


inline void ExpectTrackMix(const MusicTrack& track, const PcmBuffer& pcm) {
  const Loudness phone = MeasureLoudness(pcm, Listener::PhoneSpeaker);
  EXPECT_NEAR(phone.integrated, kMusicPhoneLufs, kTrackLevelToleranceLu) << "level through the phone model";
  EXPECT_LE(phone.loudestShortTerm, kMusicPhoneLufs + kMusicLoudestStretchLu) << "loudest 3 s through the phone model";
  EXPECT_LE(PeakOf(pcm), CeilingSample(kMusicCeiling)) << "peak over the music's ceiling";
  EXPECT_LT(DcOffsetDbfs(pcm), -60.0) << "DC offset";
  // Above 1 kHz, where the melody and the voicings show (the bass and the kick are the same in every pass).
  const std::vector<Pass> passes = PassesOf(track);
  for (const Pass& pass : passes) {
    if (pass.occurrence == 0) continue;
    SCOPED_TRACE("section " + std::to_string(pass.section) + " pass " + std::to_string(pass.occurrence + 1));
    EXPECT_LE(RepeatSimilarity(track, pcm, passes, pass), kMostSimilarRepeat);
  }
}

}  // namespace sky::sound_test
