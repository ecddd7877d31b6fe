#include "art/sound/Mastering.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "art/sound/Limiter.h"
#include "art/sound/Loudness.h"

namespace sky {
namespace {

constexpr int kRate = 44100;

Mixer Tone(std::size_t frames, bool looping, double hz, float amplitude, float offset = 0.0f) {
  Mixer bus(frames, looping);
  for (std::size_t i = 0; i < frames; ++i) {
    const auto s = static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / kRate));
    bus.left()[i] = s + offset;
    bus.right()[i] = s + offset;
  }
  return bus;
}

TEST(Limiter, KeepsPeaksUnderTheCeilingAndLeavesTheRestAlone) {
  Mixer bus = Tone(kRate, false, 1000, 0.2f);
  for (std::size_t i = 22050; i < 22050 + 441; ++i) bus.left()[i] *= 5.0f;  // a 10 ms burst past full scale
  const Mixer before = bus;
  LimitPeaks(bus, 0.5f, kRate);
  EXPECT_LE(bus.Peak(), 0.5f + 1e-6f);
  // Before the burst nothing changed, and well after it the gain is back; right next to it the gain dipped in time.
  EXPECT_EQ(bus.left()[1000], before.left()[1000]);
  EXPECT_NEAR(bus.left()[40000], before.left()[40000], 1e-3 * std::fabs(before.left()[40000]));
  EXPECT_LT(std::fabs(bus.right()[22050 + 200]), std::fabs(before.right()[22050 + 200]));
}

TEST(Limiter, LooksAcrossTheSeamOfALoop) {
  Mixer bus = Tone(kRate, true, 1000, 0.2f);
  for (std::size_t i = 0; i < 100; ++i) bus.left()[i] = 2.0f;  // a peak right at the start
  LimitPeaks(bus, 0.5f, kRate);
  EXPECT_LE(bus.Peak(), 0.5f + 1e-6f);
  // The loop's last frames lead into that peak, so the dip starts before the end: no step at the seam.
  const std::size_t last = bus.frames() - 1;
  const float plain = 0.2f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 1000.0 * static_cast<double>(last) / kRate));
  EXPECT_LT(std::fabs(bus.right()[last]), std::fabs(plain) * 0.99f);
}

TEST(Mastering, BringsAClipToItsLoudnessUnderItsCeilingWithoutOffset) {
  struct Case {
    double hz;
    float amplitude, offset;
    bool looping;
  };
  for (Case c : {Case{1000, 0.05f, 0.1f, false}, Case{700, 0.9f, -0.05f, true}, Case{500, 0.3f, 0.0f, false}}) {
    SCOPED_TRACE(c.hz);
    Mixer bus = Tone(3 * kRate, c.looping, c.hz, c.amplitude, c.offset);
    MasterClip(bus, {-24.0, 0.4f}, kRate);
    EXPECT_NEAR(MeasureLoudness(bus.left(), bus.right(), kRate, Listener::PhoneSpeaker).integrated, -24.0, 0.2);
    EXPECT_LE(bus.Peak(), 0.4f + 1e-6f);
    double sum = 0.0;
    for (std::size_t i = kRate; i < bus.frames(); ++i) sum += bus.left()[i];
    EXPECT_LT(std::fabs(sum / static_cast<double>(bus.frames() - kRate)), 1e-3);
  }
}

}  // namespace
}  // namespace sky
