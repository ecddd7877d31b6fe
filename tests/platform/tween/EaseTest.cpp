/*
 * Checks the easing curves as plain functions of time, with no engine or tween involved. A list of
 * curves drives the tests that apply to each of them, namely exact end points and names that
 * convert back; other tests pin single curves to hand-computed values, overshoot and the flash
 * count.
 */
#include <gtest/gtest.h>

#include "platform/tween/Ease.h"

namespace sky {
namespace {

// Kept by hand: a curve added to the enum is not covered by the end point and name tests until it
// is listed here.
constexpr Ease kAllEases[] = {Ease::Linear,     Ease::InQuad,    Ease::OutQuad,   Ease::InOutQuad, Ease::InCubic,
                              Ease::OutCubic,   Ease::InOutCubic, Ease::InSine,   Ease::OutSine,   Ease::InOutSine,
                              Ease::InBack,     Ease::OutBack,   Ease::InOutBack, Ease::OutBounce, Ease::InElastic,
                              Ease::OutElastic, Ease::Flash};

TEST(Ease, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
  for (Ease ease : kAllEases) {
    SCOPED_TRACE(EaseName(ease));
    EXPECT_EQ(EvaluateEase(ease, 0.f), 0.f);
    EXPECT_EQ(EvaluateEase(ease, 1.f), 1.f);
    // The exact check at 1 would also pass for a curve that snaps there, so a point just before it
    // must already be close.
    EXPECT_NEAR(EvaluateEase(ease, 0.999f), 1.f, 0.05f);  // no jump at the end
  }
}

TEST(Ease, CurvesHaveTheirShape) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  // Values follow from the formulas: OutQuad at 0.5 is 1 - 0.5² = 0.75, InOutQuad at 0.25 is 2 ·
  // 0.25² = 0.125, and InSine at 0.5 is 1 - cos(45°) = 0.29289.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},   {Ease::OutQuad, 0.5f, 0.75f},  {Ease::InQuad, 0.5f, 0.25f},
      {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InSine, 0.5f, 0.29289f}, {Ease::OutBounce, 0.5f, 0.765625f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-4f);
  }
}

TEST(Ease, BackAndElasticOvershootTheEnd) {
  float peakBack = 0, peakElastic = 0;
  for (float t = 0; t < 1; t += 0.01f) {
    peakBack = std::max(peakBack, EvaluateEase(Ease::OutBack, t));
    peakElastic = std::max(peakElastic, EvaluateEase(Ease::OutElastic, t));
  }
  EXPECT_GT(peakBack, 1.05f);
  EXPECT_GT(peakElastic, 1.1f);
  // The mirror image of the overshoot: an in-back curve first pulls back below its start.
  EXPECT_LT(EvaluateEase(Ease::InBack, 0.2f), 0.f);
}

// Time multiplied by the flash count tells the leg: with 3, time 0.5 gives 1.5, halfway down the
// second leg. A count of 2 is treated as 3, so 0.99 gives 2.97, which is 0.97 of the way up the
// third leg.
TEST(Ease, FlashRisesSteadilyByDefaultAndBlinksWithMoreFlashes) {
  EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.4f), 0.4f, 1e-5f);
  // Three flashes: up, down, up again.
  EXPECT_NEAR(EvaluateEase(Ease::Flash, 1.f / 3, 3), 1.f, 1e-4f);
  EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.5f, 3), 0.5f, 1e-4f);
  EXPECT_NEAR(EvaluateEase(Ease::Flash, 2.f / 3, 3), 0.f, 1e-4f);
  // An even count is raised to the next odd one, so the curve still ends risen.
  EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.99f, 2), 0.97f, 1e-3f);
}

TEST(Ease, NamesFromDataRoundTripAndIgnoreCase) {
  for (Ease ease : kAllEases) EXPECT_EQ(EaseFromName(EaseName(ease)), ease) << EaseName(ease);
  EXPECT_EQ(EaseFromName("outback"), Ease::OutBack);
  EXPECT_EQ(EaseFromName("FLASH"), Ease::Flash);
  // A name has to match as a whole; a known name with an extra letter gives no value.
  EXPECT_FALSE(EaseFromName("OutBackk").has_value());
  EXPECT_FALSE(EaseFromName("").has_value());
}

}  // namespace
}  // namespace sky
