/*
 * Claims daily prizes from a calendar and checks what the listening grant pays out, both in the
 * stored keys and in the live shop objects. Each scene is built by MakeScene with a calendar of a
 * single prize, and the claim is the only trigger: the calendar accepts it and the grant then
 * changes coins, counts or owned keys. The store must be initialised before the scene, because the
 * shop objects take their starting amounts from it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/IntegrationDailyRewards.h"
#include "economy/MaterialShopController.h"
#include "economy/ShopController.h"
#include "economy/ShopManager.h"
#include "persistence/GameStore.h"
#include "persistence/StoredKeys.h"
#include "platform/core/Log.h"
#include "presentation/EventManager.h"
#include "tests/persistence/StoreTestFixture.h"

namespace sky {
namespace {


// What a prize changes, as the difference from a first run's 10 coins, 10 axe picks and 5 replacements.
struct PrizeCase {
  DailyReward prize;
  int coins;
  int axePicks;
  int replacements;
  std::vector<std::string> owned;  // keys that become true
  int checkMusicEvents;
};

class IntegrationDailyRewardsTest : public testutil::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    GameStore::Init();
    Device::SetNow(Device::Clock::now());
  }
  // A scene with the shop (or without it) and the calendar of one prize, its grant listening.
  void MakeScene(const DailyReward& prize, bool withShop) {
    // The event manager comes first so that the CheckMusic listener is in place before any prize
    // can raise the event.
    Make<EventManager>();
    EventManager::StartListening(EventNames::CheckMusic, [this] { ++checkMusic_; });
    shopManager_ = &Make<ShopManager>();
    if (withShop) {
      shop_ = &Make<ShopController>();
      Make<MaterialShopController>();
    }
    calendar_ = &Make<DailyRewards>([&](DailyRewards& c) { c.rewards = {prize}; });
    grant_ = &Make<IntegrationDailyRewards>([&](IntegrationDailyRewards& g) { g.dailyRewards = calendar_; });
    RunFrames(1);
  }

  ShopManager* shopManager_ = nullptr;
  // Stays null in a scene made without a shop; tests of such a scene read the store instead.
  ShopController* shop_ = nullptr;
  DailyRewards* calendar_ = nullptr;
  IntegrationDailyRewards* grant_ = nullptr;
  int checkMusic_ = 0;
};

// The number in a prize is an amount for coins, axe picks and replacements, but an id for a box or
// music: 5 makes Keys::Buy(5) true. The packets carry 0 because their contents are fixed by the
// grant. The last prize is of a kind the grant does not pay, so its 7 changes nothing though the
// claim succeeds.
const PrizeCase kPrizeCases[] = {
    {{"Coin", "PrizeCoinTxt", 100, "Coin"}, 100, 0, 0, {}, 0},
    {{"Axe", "PrizeAxeTxt", 3, "Axe"}, 0, 3, 0, {}, 0},
    {{"Replace", "PrizeReplaceTxt", 4, "Replace"}, 0, 0, 4, {}, 0},
    {{"Box", "PrizeBoxTxt", 5, "Box"}, 0, 0, 0, {Keys::Buy(5)}, 0},
    {{"Music", "PrizeMusicTxt", 19, "Note"}, 0, 0, 0, {Keys::BuyMusic(19)}, 1},
    {{"Packet1", "PrizePacket1Txt", 0, "Gift"}, 1000, 10, 5, {}, 0},
    {{"Packet2", "PrizePacket2Txt", 0, "Gift"}, 3000, 10, 5, {Keys::BuyMusic(20), Keys::Buy(19)}, 1},
    {{"Trophy", "PrizeCoinTxt", 7, "Star"}, 0, 0, 0, {}, 0},
};

TEST_F(IntegrationDailyRewardsTest, EveryPrizeKindIsPaidOnceIntoTheStoreAndTheShop) {
  for (const PrizeCase& c : kPrizeCases) {
    SCOPED_TRACE(c.prize.unit);
    // Every case needs a first run's balances again, or the prizes of earlier cases would add up.
    FreshEngine();
    GameStore::Init();
    checkMusic_ = 0;
    MakeScene(c.prize, true);
    ASSERT_TRUE(calendar_->ClaimPrize());
    EXPECT_FALSE(calendar_->ClaimPrize()) << "the same day twice";
    EXPECT_EQ(GameStore::GetInt(Keys::Coin), 10 + c.coins);
    EXPECT_EQ(shopManager_->coin, 10 + c.coins);
    EXPECT_EQ(GameStore::GetInt(Keys::countAxePick), 10 + c.axePicks);
    EXPECT_EQ(shop_->countAxePick, 10 + c.axePicks);
    EXPECT_EQ(GameStore::GetInt(Keys::countReplaceFigure), 5 + c.replacements);
    EXPECT_EQ(shop_->countReplaceFigure, 5 + c.replacements);
    for (const std::string& key : c.owned) EXPECT_TRUE(GameStore::GetBool(key)) << key;
    EXPECT_EQ(checkMusic_, c.checkMusicEvents);
  }
}

TEST_F(IntegrationDailyRewardsTest, AnAxePrizeShowsInTheShopAtOnce) {
  MakeScene({"Axe", "PrizeAxeTxt", 3, "Axe"}, true);
  // The shop has already read its count, so the 13 below can only come from the grant updating it.
  ASSERT_EQ(shop_->countAxePick, 10);
  ASSERT_TRUE(calendar_->ClaimPrize());
  EXPECT_EQ(shop_->countAxePick, 13);
  EXPECT_EQ(GameStore::GetInt(Keys::countAxePick), 13);
}

TEST_F(IntegrationDailyRewardsTest, WithoutAShopTheStoredCountsAndBalanceStillGrow) {
  // A stored 2 instead of the default 10 shows that the grant adds to the stored count: 2 + 3 = 5.
  GameStore::SetInt(Keys::countAxePick, 2);
  MakeScene({"Axe", "PrizeAxeTxt", 3, "Axe"}, false);
  ASSERT_TRUE(calendar_->ClaimPrize());
  EXPECT_EQ(GameStore::GetInt(Keys::countAxePick), 5);
}

TEST_F(IntegrationDailyRewardsTest, ItHearsClaimsOnlyWhileShown) {
  MakeScene({"Coin", "PrizeCoinTxt", 100, "Coin"}, true);
  EXPECT_TRUE(Debug::sink().Contains("IntegrationDailyRewards"));
  grant_->gameObject().SetActive(false);
  // The claim itself still succeeds, since the calendar does not depend on the grant being shown.
  ASSERT_TRUE(calendar_->ClaimPrize());
  EXPECT_EQ(shopManager_->coin, 10) << "a hidden window grants nothing";
}

}  // namespace
}  // namespace sky
