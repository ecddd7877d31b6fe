/*
 * Checks the random dealing of figures by seeding the shared generator and inspecting the entry
 * indexes that DealFigures returns. Every deal depends on the seed set just before it, so the
 * loops use the loop counter as the seed and a failure can be repeated. The tests cover which
 * entries may appear, how often, and how a deal ends when the pool is too small for its slots.
 */
#include "board/FigureDeal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "platform/core/Random.h"

namespace sky {
namespace {

// How often each entry was dealt into the first slot, as a share of `deals` seeded deals.
std::vector<double> FirstSlotShares(const std::vector<float>& ranges, int deals) {
  // The pool needs at least one usable entry, because an empty deal would make at(0) throw. Each
  // deal adds 1/deals to one entry, so the shares sum to 1.
  std::vector<double> shares(ranges.size(), 0.0);
  for (int seed = 0; seed < deals; ++seed) {
    Random::Seed(static_cast<std::uint64_t>(seed));
    shares[DealFigures(ranges, 1).at(0)] += 1.0 / deals;
  }
  return shares;
}

// Collects for each entry the set of slots it landed in over 200 seeds. A set of size 3 means the
// entry was seen in every slot, which a fixed order could not give.
TEST(FigureDeal, APoolOfThreeSureEntriesOffersAllThreeInRandomOrder) {
  const std::vector<float> ranges = {1, 1, 1};
  std::map<std::size_t, std::set<std::size_t>> slotsOfEntry;
  for (int seed = 0; seed < 200; ++seed) {
    Random::Seed(static_cast<std::uint64_t>(seed));
    const std::vector<std::size_t> dealt = DealFigures(ranges);
    ASSERT_EQ(dealt.size(), 3u);
    EXPECT_EQ(std::set<std::size_t>(dealt.begin(), dealt.end()).size(), 3u);
    for (std::size_t slot = 0; slot < dealt.size(); ++slot) slotsOfEntry[dealt[slot]].insert(slot);
  }
  for (std::size_t entry = 0; entry < 3; ++entry) EXPECT_EQ(slotsOfEntry[entry].size(), 3u) << entry;
}

TEST(FigureDeal, AnEntryAtRangeZeroIsNeverOfferedAndNoneTwice) {
  // Four entries are usable (0, 2, 3 and 5), enough for three slots without a repeat.
  const std::vector<float> ranges = {1, 0, 0.3f, 0.6f, 0, 0.1f};
  for (int seed = 0; seed < 500; ++seed) {
    Random::Seed(static_cast<std::uint64_t>(seed));
    const std::vector<std::size_t> dealt = DealFigures(ranges);
    ASSERT_EQ(dealt.size(), 3u);
    EXPECT_EQ(std::set<std::size_t>(dealt.begin(), dealt.end()).size(), 3u);
    EXPECT_EQ(std::count(dealt.begin(), dealt.end(), 1u) + std::count(dealt.begin(), dealt.end(), 4u), 0);
  }
}

// A pool that cannot fill the slots by the rule still ends its deal: figures are offered again rather than the deal
// drawing for ever, and a pool with nothing to offer gives an empty deal.
TEST(FigureDeal, EveryDealEndsWhateverThePool) {
  // dealtCount is the length of the deal and distinct the number of different entries in it; they
  // differ when entries had to repeat, as with two sure entries filling three slots.
  struct Case {
    const char* name;
    std::vector<float> ranges;
    std::size_t dealtCount;
    std::size_t distinct;
  };
  const Case cases[] = {
      {"two sure entries", {1, 1}, 3, 2},
      {"one usable entry among unusable ones", {0, 0.5f, 0}, 3, 1},
      {"three entries almost never accepted", {1e-7f, 1e-7f, 1e-7f}, 3, 3},
      {"nothing usable", {0, 0, 0, 0}, 0, 0},
      {"an empty pool", {}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (int seed = 0; seed < 20; ++seed) {
      Random::Seed(static_cast<std::uint64_t>(seed));
      const std::vector<std::size_t> dealt = DealFigures(c.ranges);
      ASSERT_EQ(dealt.size(), c.dealtCount);
      EXPECT_EQ(std::set<std::size_t>(dealt.begin(), dealt.end()).size(), c.distinct);
      for (std::size_t entry : dealt) EXPECT_GT(c.ranges.at(entry), 0.0f);
    }
  }
}

// The ranges sum to 1.75, so the first entry is expected in 1 / 1.75 = 4/7 of the deals. With
// 40000 deals the random spread of a share is about 0.0025, well inside the 0.015 allowed.
TEST(FigureDeal, EntriesAreOfferedInProportionToTheirRange) {
  const std::vector<float> ranges = {1, 0.5f, 0.25f, 0};
  const std::vector<double> shares = FirstSlotShares(ranges, 40000);
  const std::vector<double> expected = {4.0 / 7, 2.0 / 7, 1.0 / 7, 0};
  for (std::size_t i = 0; i < ranges.size(); ++i) EXPECT_NEAR(shares[i], expected[i], 0.015) << i;
}

TEST(FigureDeal, ASeededDealRepeats) {
  const std::vector<float> ranges = {0.2f, 0.9f, 0.5f, 0.7f, 0.3f};
  Random::Seed(42);
  const std::vector<std::size_t> first = DealFigures(ranges);
  Random::Seed(42);
  EXPECT_EQ(DealFigures(ranges), first);
}

}  // namespace
}  // namespace sky
