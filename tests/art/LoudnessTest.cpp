#include "art/sound/Loudness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "art/sound/Biquad.h"

namespace sky {
namespace {

std::vector<float> Sine(double hz, double amplitudeDbfs, double seconds, int rate) {
  std::vector<float> out(static_cast<std::size_t>(seconds * rate));
  const double amplitude = std::pow(10.0, amplitudeDbfs / 20.0);
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] = static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate));
  }
  return out;
}

std::vector<float> Then(std::vector<float> first, const std::vector<float>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

TEST(KWeighting, MatchesThePublishedCoefficientsAt48kHz) {
  const auto shelf = BiquadCoefficients::KWeightingShelf(48000);
  EXPECT_NEAR(shelf.b0, 1.53512485958697, 1e-9);
  EXPECT_NEAR(shelf.b1, -2.69169618940638, 1e-9);
  EXPECT_NEAR(shelf.b2, 1.19839281085285, 1e-9);
  EXPECT_NEAR(shelf.a1, -1.69065929318241, 1e-9);
  EXPECT_NEAR(shelf.a2, 0.73248077421585, 1e-9);
  const auto highPass = BiquadCoefficients::KWeightingHighPass(48000);
  EXPECT_DOUBLE_EQ(highPass.b0, 1.0);
  EXPECT_DOUBLE_EQ(highPass.b1, -2.0);
  EXPECT_DOUBLE_EQ(highPass.b2, 1.0);
  EXPECT_NEAR(highPass.a1, -1.99004745483398, 1e-9);
  EXPECT_NEAR(highPass.a2, 0.99007225036621, 1e-9);
}

// Reference readings: a 997 Hz sine of full-scale amplitude A in one channel reads 20 log10(A) - 3.01 LUFS (the
// -0.691 of the definition cancels the K-weighting's gain there); in both channels 3 dB more.
TEST(Loudness, SineReadsItsReferenceLevelAtEitherRate) {
  for (int rate : {44100, 48000}) {
    SCOPED_TRACE(rate);
    const auto tone = Sine(997, -20, 5, rate);
    EXPECT_NEAR(MeasureLoudness(tone, {}, rate, Listener::FullBand).integrated, -23.01, 0.05);
    const auto stereo = Sine(1000, -23, 20, rate);
    const Loudness both = MeasureLoudness(stereo, stereo, rate, Listener::FullBand);
    EXPECT_NEAR(both.integrated, -23.0, 0.1);
    EXPECT_NEAR(both.loudestMomentary, -23.0, 0.1);
    EXPECT_NEAR(both.loudestShortTerm, -23.0, 0.1);
  }
}

TEST(Loudness, GatesLeaveOutSilenceAndPassagesFarBelowTheRest) {
  const int rate = 44100;
  const auto loud = Sine(997, -20, 4, rate);
  const std::vector<float> silence(static_cast<std::size_t>(6 * rate), 0.0f);
  // The 37 blocks inside the tone count, and so do the three that reach past its end (3/4, 1/2, 1/4 full); those
  // wholly in the silence do not.
  const double tailed = -23.01 + 10.0 * std::log10(38.5 / 40.0);
  EXPECT_NEAR(MeasureLoudness(Then(loud, silence), {}, rate, Listener::FullBand).integrated, tailed, 0.05);
  // 30 dB under the rest: below the relative gate, so it does not pull the reading down.
  const auto whisper = Sine(997, -50, 4, rate);
  EXPECT_NEAR(MeasureLoudness(Then(loud, whisper), {}, rate, Listener::FullBand).integrated, tailed, 0.05);
  // 6 dB under: inside the gate, so it counts (the mean power of -20 and -26 dBFS tones).
  const auto softer = Sine(997, -26, 4, rate);
  const double expected = -23.01 + 10.0 * std::log10((1.0 + std::pow(10.0, -0.6)) / 2.0);
  EXPECT_NEAR(MeasureLoudness(Then(loud, softer), {}, rate, Listener::FullBand).integrated, expected, 0.2);
  EXPECT_EQ(MeasureLoudness(silence, {}, rate, Listener::FullBand).integrated, kSilentLufs);
}

TEST(Loudness, ShortSoundIsHeardAsAFullBlockWithSilenceAfterIt) {
  const int rate = 44100;
  const auto click = Sine(997, -20, 0.1, rate);
  EXPECT_NEAR(MeasureLoudness(click, {}, rate, Listener::FullBand).integrated, -23.01 - 6.02, 0.2);
}

TEST(Loudness, PhoneSpeakerLosesTheBassAndKeepsTheMiddle) {
  const int rate = 44100;
  struct Case {
    double hz;
    double lossAtLeast, lossAtMost;
  };
  for (Case c : {Case{60, 60, 200}, Case{150, 30, 50}, Case{400, 5.5, 6.5}, Case{2000, 0, 0.1}, Case{6000, 0, 0.05}}) {
    SCOPED_TRACE(c.hz);
    const auto tone = Sine(c.hz, -20, 3, rate);
    const double full = MeasureLoudness(tone, {}, rate, Listener::FullBand).integrated;
    const double phone = MeasureLoudness(tone, {}, rate, Listener::PhoneSpeaker).integrated;
    EXPECT_GE(full - phone, c.lossAtLeast);
    EXPECT_LE(full - phone, c.lossAtMost);
  }
}

TEST(Loudness, PeakAndOffsetOfPcm) {
  PcmBuffer pcm;
  pcm.channels = 2;
  pcm.samples = {16384, 0, -16384, 33, 16384, 0, -16384, 33};  // left: a square of half scale; right: a small offset
  EXPECT_NEAR(PeakDbfs(pcm), -6.02, 0.01);
  EXPECT_NEAR(DcOffsetDbfs(pcm), 20.0 * std::log10(16.5 / 32768.0), 0.01);
}

}  // namespace
}  // namespace sky
