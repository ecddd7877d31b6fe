/*
 * Adds and spends coins through ShopManager and checks the balance in the object, in the store and
 * in the text of a CoinController. The manager reads the stored balance when it is created and
 * writes each change back, so a test that needs another start value stores it first. The counter
 * is optional and keeps its own net sum for the scene beside the balance it shows.
 */
#include <gtest/gtest.h>

#include <climits>

#include "economy/CoinController.h"
#include "economy/ShopManager.h"
#include "persistence/GameStore.h"
#include "persistence/StoredKeys.h"
#include "platform/ui/Text.h"
#include "tests/persistence/StoreTestFixture.h"

namespace sky {
namespace {


class ShopManagerTest : public testutil::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    GameStore::Init();
  }
  // A counter with its text widget, started.
  CoinController& MakeCounter(bool showAtOnce) {
    Text& text = NewObject("CoinText")->AddComponent<Text>();
    CoinController& counter = Make<CoinController>([&](CoinController& c) {
      c.countCoin = &text;
      c.GetCountCoin = showAtOnce;
    });
    // The counter needs a frame to start; only then is its text set.
    RunFrames(1);
    return counter;
  }
};

TEST_F(ShopManagerTest, ANewPlayerStartsWithTenCoinsStoredOnce) {
  ShopManager& shop = Make<ShopManager>();
  EXPECT_EQ(shop.coin, 10);
  EXPECT_EQ(GameStore::GetInt(Keys::Coin), 10);
  // Changes the store behind the first manager's back, so the next one must read 0 and not put 10
  // back.
  GameStore::SetInt(Keys::Coin, 0);
  EXPECT_EQ(Make<ShopManager>().coin, 0) << "a stored balance of 0 is a balance, not an absent key";
}

TEST_F(ShopManagerTest, CoinsAddedAndSpentAreStoredAtOnceAndSurviveARestart) {
  ShopManager& shop = Make<ShopManager>();
  for (int i = 0; i < 5; ++i) shop.AddCoin(1);
  shop.MinusCoin(3);
  EXPECT_EQ(shop.coin, 12);
  EXPECT_EQ(GameStore::GetInt(Keys::Coin), 12);
  // After 10 + 5 - 3 the 12 has to come from the store, as the new manager knows nothing of the
  // old one.
  Restart();
  EXPECT_EQ(Make<ShopManager>().coin, 12);
}

TEST_F(ShopManagerTest, TheCounterShowsTheBalanceAndCountsTheCoinsOfThisScene) {
  ShopManager& shop = Make<ShopManager>();
  CoinController& counter = MakeCounter(false);
  EXPECT_EQ(counter.countCoin->text, "0") << "without GetCountCoin the counter waits for the first change";
  shop.AddCoin(1);
  shop.AddCoin(1);
  EXPECT_EQ(counter.countCoin->text, "12");
  shop.MinusCoin(5);
  EXPECT_EQ(counter.countCoin->text, "7");
  // 1 + 1 - 5 = -3, while the balance went from 10 to 7.
  EXPECT_EQ(counter.GetCoin(), -3) << "the net change, not the balance";
}

TEST_F(ShopManagerTest, ACounterThatShowsAtOnceShowsTheBalanceAtStart) {
  GameStore::SetInt(Keys::Coin, 250);
  Make<ShopManager>();
  EXPECT_EQ(MakeCounter(true).countCoin->text, "250");
}

TEST_F(ShopManagerTest, WithoutACounterTheBalanceStillChanges) {
  ShopManager& shop = Make<ShopManager>();
  shop.AddCoin(4);
  EXPECT_EQ(GameStore::GetInt(Keys::Coin), 14);
}

TEST_F(ShopManagerTest, TheBalanceStopsAtTheEndsOfTheIntRange) {
  GameStore::SetInt(Keys::Coin, INT_MAX - 1);
  ShopManager& shop = Make<ShopManager>();
  shop.AddCoin(5);
  EXPECT_EQ(shop.coin, INT_MAX);
  // From INT_MAX the three calls lead to 0, then to INT_MIN + 1, and the third would pass the
  // lower end, so it stops at INT_MIN.
  shop.MinusCoin(INT_MAX);
  shop.MinusCoin(INT_MAX);
  shop.MinusCoin(INT_MAX);
  EXPECT_EQ(shop.coin, INT_MIN);
  EXPECT_EQ(GameStore::GetInt(Keys::Coin), INT_MIN);
}

}  // namespace
}  // namespace sky
