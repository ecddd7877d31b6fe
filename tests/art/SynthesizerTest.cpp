#include <gtest/gtest.h>

#include <cmath>

#include "art/sound/Envelope.h"
#include "art/sound/InstrumentLibrary.h"
#include "art/sound/Mixer.h"
#include "art/sound/Oscillator.h"
#include "art/sound/Voice.h"

namespace sky {
namespace {

TEST(Envelope, RisesHoldsTheSustainAndFadesAfterTheGate) {
  Envelope envelope({0.01f, 0.05f, 0.5f, 0.05f}, 1000.0f, 200);
  std::vector<float> levels;
  for (int i = 0; i < 400; ++i) levels.push_back(envelope.Next());
  EXPECT_NEAR(levels[9], 1.0f, 0.01f);   // attack of 10 samples
  EXPECT_NEAR(levels[199], 0.5f, 0.01f);  // decayed to the sustain by the end of the gate
  EXPECT_LT(levels[260], 0.002f);          // 60 dB down one release time later
  for (float level : levels) EXPECT_GE(level, 0.0f);
}

TEST(Oscillator, EveryWaveStaysWithinFullScaleAndHasNoOffset) {
  for (Waveform wave : {Waveform::Sine, Waveform::Triangle, Waveform::Saw, Waveform::Square, Waveform::Pulse25}) {
    Oscillator oscillator(wave);
    double sum = 0.0;
    float peak = 0.0f;
    const double increment = 441.0 / 44100.0;  // exactly 100 samples a cycle
    for (int i = 0; i < 10000; ++i) {
      const float s = oscillator.Next(increment);
      sum += s;
      peak = std::max(peak, std::fabs(s));
    }
    SCOPED_TRACE(static_cast<int>(wave));
    EXPECT_LE(peak, 1.05f);
    EXPECT_GT(peak, 0.9f);
    // The quarter pulse too: off centre, every note start and end would be a step.
    EXPECT_NEAR(sum / 10000.0, 0.0, 0.02);
  }
}

TEST(Oscillator, BandLimitedSawHasLessHighAliasThanANaiveOne) {
  // At 7 kHz the naive saw's harmonics fold back all over the spectrum; PolyBLEP takes most of that away.
  // The difference to an ideal (additive) saw measures what was folded back.
  const double increment = 7000.0 / 44100.0;
  Oscillator saw(Waveform::Saw);
  double errorBlep = 0.0, errorNaive = 0.0, phase = 0.0;
  for (int i = 0; i < 4410; ++i) {
    double ideal = 0.0;
    for (int h = 1; h * 7000 < 22050; ++h) ideal -= 2.0 / M_PI * std::sin(2 * M_PI * h * phase) / h;
    const double naive = 2.0 * phase - 1.0;
    errorBlep += std::pow(saw.Next(increment) - ideal, 2);
    errorNaive += std::pow(naive - ideal, 2);
    phase = std::fmod(phase + increment, 1.0);
  }
  EXPECT_LT(errorBlep, errorNaive * 0.5);
}

TEST(Voice, PercussivePatchRingsItsOwnLengthWhateverTheGate) {
  const Instrument* marimba = FindInstrument("marimba");
  ASSERT_NE(marimba, nullptr);
  std::vector<float> shortGate, longGate;
  RenderVoice(*marimba, {72, 100, 1.0f, 0, 1}, 44100, shortGate);
  RenderVoice(*marimba, {72, 40000, 1.0f, 0, 1}, 44100, longGate);
  EXPECT_EQ(shortGate, longGate);
}

TEST(Voice, HeldNoteLastsItsGateThenReleases) {
  const Instrument* organ = FindInstrument("organ");
  ASSERT_NE(organ, nullptr);
  std::vector<float> out;
  RenderVoice(*organ, {60, 22050, 1.0f, 0, 1}, 44100, out);
  EXPECT_GT(out.size(), 22050u);
  EXPECT_LT(out.size(), 22050u + static_cast<std::size_t>(organ->amp.release * 44100) + 64);
  EXPECT_LT(std::fabs(out.front()), 0.01f);  // starts from silence: no click
}

TEST(Mixer, LoopingBusWrapsAndPlainBusCuts) {
  const std::vector<float> sound(10, 1.0f);
  Mixer loop(100, true), plain(100, false);
  loop.Add(sound, 95, 1.0f, 0.0f);
  plain.Add(sound, 95, 1.0f, 0.0f);
  const float centre = std::sqrt(0.5f) * std::sqrt(2.0f);
  EXPECT_FLOAT_EQ(loop.left()[99], centre);
  EXPECT_FLOAT_EQ(loop.left()[4], centre);
  EXPECT_FLOAT_EQ(loop.left()[5], 0.0f);
  EXPECT_FLOAT_EQ(plain.left()[99], centre);
  EXPECT_FLOAT_EQ(plain.left()[4], 0.0f);
  Mixer early(100, true);
  early.Add(sound, -3, 1.0f, 1.0f);  // before the start of a loop is its end
  EXPECT_NEAR(early.right()[97], std::sqrt(2.0f), 1e-5f);
  EXPECT_NEAR(early.left()[97], 0.0f, 1e-5f);
  EXPECT_NEAR(early.right()[6], std::sqrt(2.0f), 1e-5f);
  EXPECT_FLOAT_EQ(early.right()[7], 0.0f);
}

TEST(Mixer, SoftLimitIsTransparentWhenQuietAndNeverReachesFullScale) {
  EXPECT_FLOAT_EQ(SoftLimit(0.3f), 0.3f);
  EXPECT_FLOAT_EQ(SoftLimit(-0.5f), -0.5f);
  float previous = 0.0f;
  for (float x = 0.0f; x < 20.0f; x += 0.01f) {
    const float y = SoftLimit(x);
    EXPECT_GE(y, previous);
    EXPECT_LE(y, kSoftLimitCeiling);
    EXPECT_FLOAT_EQ(SoftLimit(-x), -y);
    previous = y;
  }
}

}  // namespace
}  // namespace sky
