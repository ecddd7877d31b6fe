/*
 * Turns a claimed calendar day into goods for the player. Between OnEnable and OnDisable it
 * listens to the calendar; a claim looks up that day's prize and runs the kPrizeGrants row whose
 * unit matches. The rows work with or without shop objects in the scene, and refresh those present
 * once the goods are in.
 */
#include "economy/IntegrationDailyRewards.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <string_view>

#include "economy/MaterialShopController.h"
#include "economy/ShopController.h"
#include "economy/ShopManager.h"
#include "persistence/GameStore.h"
#include "persistence/StoredKeys.h"
#include "platform/core/Log.h"
#include "presentation/EventManager.h"

namespace sky {
namespace {

// The bundles' contents.
constexpr int kPacketAxePicks = 10;
constexpr int kPacketReplacements = 5;
constexpr int kPacket1Coins = 1000;
constexpr int kPacket2Coins = 3000;
constexpr int kPacket2Track = 20;
constexpr int kPacket2Set = 19;

int PrizeSum(int a, int b) {
  // Adding in 64 bits and clamping makes a large sum stop at the int limit instead of overflowing:
  // 2147483647 + 10 stays 2147483647.
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  return static_cast<int>(
      std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Coins go to the scene's balance owner; a scene without one still pays them into the stored balance.
void AddCoins(int count) {
  if (ShopManager* shop = ShopManager::Instance.get()) {
    shop->AddCoin(count);
    return;
  }
  // With no balance stored yet, the first-run amount is the base, so the prize comes on top of it.
  const int balance =
      GameStore::HasKey(Keys::Coin) ? GameStore::GetInt(Keys::Coin) : Keys::FirstRun::Coin;
  GameStore::SetInt(Keys::Coin, PrizeSum(balance, count));
}

// The stored count and, with a shop in the scene, the shop's copy.
void AddAxePicks(int count) {
  GameStore::SetInt(Keys::countAxePick, PrizeSum(GameStore::GetInt(Keys::countAxePick), count));
  // The shop holds its own count, which must rise with the stored one; callers run UpdateShop
  // afterwards.
  if (ShopController* shop = ShopController::Instance.get()) shop->countAxePick = PrizeSum(shop->countAxePick, count);
}

void AddReplacements(int count) {
  GameStore::SetInt(Keys::countReplaceFigure,
                                PrizeSum(GameStore::GetInt(Keys::countReplaceFigure), count));
  if (ShopController* shop = ShopController::Instance.get())
    shop->countReplaceFigure = PrizeSum(shop->countReplaceFigure, count);
}

void UpdateShop() {
  if (ShopController* shop = ShopController::Instance.get()) shop->UpdateInfo();
}

void RefreshMaterials() {
  if (MaterialShopController* materials = MaterialShopController::Instance.get()) materials->CheckEquipAndBuy();
}

void OwnTrack(int id) {
  // Stored before the event goes out, so a listener that reads the flag finds the track owned.
  GameStore::SetBool(Keys::BuyMusic(id), true);
  EventManager::SendEvent(EventNames::CheckMusic);
}

// The meaning of reward depends on the unit: 20 is twenty coins for "Coin", but track id 20 for
// "Music" and set id 20 for "Box". The packets ignore it.
struct PrizeGrant {
  std::string_view unit;
  std::function<void(int reward)> apply;
};

const PrizeGrant kPrizeGrants[] = {
    {"Coin", [](int reward) { AddCoins(reward); }},
    {"Music", [](int reward) { OwnTrack(reward); }},
    {"Box",
     [](int reward) {
       GameStore::SetBool(Keys::Buy(reward), true);
       RefreshMaterials();
     }},
    {"Axe",
     [](int reward) {
       AddAxePicks(reward);
       UpdateShop();
     }},
    {"Replace",
     [](int reward) {
       AddReplacements(reward);
       UpdateShop();
     }},
    {"Packet1",
     [](int) {
       AddAxePicks(kPacketAxePicks);
       AddReplacements(kPacketReplacements);
       AddCoins(kPacket1Coins);
       UpdateShop();
     }},
    {"Packet2",
     [](int) {
       // The whole bundle is granted before the event and the refreshes below, so they run once
       // and find every part in place.
       GameStore::SetBool(Keys::BuyMusic(kPacket2Track), true);
       GameStore::SetBool(Keys::Buy(kPacket2Set), true);
       AddAxePicks(kPacketAxePicks);
       AddReplacements(kPacketReplacements);
       AddCoins(kPacket2Coins);
       EventManager::SendEvent(EventNames::CheckMusic);
       RefreshMaterials();
       UpdateShop();
     }},
};

}  // namespace

void IntegrationDailyRewards::OnEnable() {
  DailyRewards* calendar = dailyRewards.get();
  if (!calendar) return;
  // dailyRewards is public and may be reassigned while subscribed; the id must go back to the
  // calendar that issued it.
  subscribedTo_ = calendar;
  subscription_ = calendar->onClaimPrize.AddListener([this](int day) { OnClaimPrizeDailyRewards(day); });
  Debug::Log("IntegrationDailyRewards");
}

void IntegrationDailyRewards::OnDisable() {
  if (DailyRewards* calendar = subscribedTo_.get()) calendar->onClaimPrize.RemoveListener(subscription_);
  subscribedTo_ = nullptr;
}

void IntegrationDailyRewards::OnClaimPrizeDailyRewards(int day) {
  const DailyRewards* calendar = dailyRewards.get();
  const DailyReward* prize = calendar ? calendar->Prize(day) : nullptr;
  if (!prize) return;
  // A unit without a row grants nothing.
  for (const PrizeGrant& kind : kPrizeGrants)
    if (kind.unit == prize->unit) {
      kind.apply(prize->reward);
      return;
    }
}

}  // namespace sky
