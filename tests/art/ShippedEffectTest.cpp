// Every effect the game ships, made as it plays: none clips, none is silent. The tracks pass the same checks, and a
// click-free seam, in MusicRendererTest's table (a track is made once per test process there).
#include <gtest/gtest.h>

#include "tests/art/ClipChecks.h"

namespace sky {
namespace {

using namespace sound_test;

class ShippedEffect : public testing::TestWithParam<std::string> {};

TEST_P(ShippedEffect, NeitherClipsNorFallsSilent) {
  auto pcm = ShippedPcm(GetParam());
  ASSERT_NE(pcm, nullptr);
  ASSERT_GT(pcm->frames(), 0u);
  ExpectNoClippingAndRealSound(*pcm);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, ShippedEffect, testing::ValuesIn(GameSounds::EffectNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace sky
