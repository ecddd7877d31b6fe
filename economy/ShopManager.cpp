#include "economy/ShopManager.h"

#include <algorithm>
#include <limits>

#include "economy/CoinController.h"
#include "persistence/GameStore.h"
#include "persistence/StoredKeys.h"
#include "presentation/SoundController.h"

namespace sky {

void ShopManager::Awake() {
  Instance = this;
  if (GameStore::HasKey(Keys::Coin)) {
    coin = GameStore::GetInt(Keys::Coin);
  } else {
    coin = Keys::FirstRun::Coin;
    GameStore::SetInt(Keys::Coin, coin);
  }
}

void ShopManager::AddCoin(int count) { Change(count); }
// Coins are only ever spent on a purchase.
void ShopManager::MinusCoin(int count) {
  Change(-static_cast<std::int64_t>(count));
  if (SoundController* sound = SoundController::Instance.get()) sound->PlayPurchase();
}

void ShopManager::Change(std::int64_t count) {
  // Held within the int range: a balance that wrapped round would turn a fortune into a debt.
  const std::int64_t sum = coin + count;
  coin = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                             std::numeric_limits<std::int32_t>::max()));
  GameStore::SetInt(Keys::Coin, coin);
  if (CoinController::Instance) CoinController::Instance->ChangeCoin(static_cast<int>(std::clamp<std::int64_t>(
      count, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
}

}  // namespace sky
