#include "economy/ShopManager.h"

#include <algorithm>
#include <limits>

#include "economy/CoinController.h"
#include "persistence/Data_LoaderController.h"
#include "persistence/StoredKeys.h"

namespace sky {

void ShopManager::Awake() {
  Instance = this;
  if (Data_LoaderController::HasKey(Keys::Coin)) {
    coin = Data_LoaderController::GetInt(Keys::Coin);
  } else {
    coin = Keys::FirstRun::Coin;
    Data_LoaderController::SetInt(Keys::Coin, coin);
  }
}

void ShopManager::AddCoin(int count) { Change(count); }
void ShopManager::MinusCoin(int count) { Change(-count); }

void ShopManager::Change(int count) {
  // Held within the int range: a balance that wrapped round would turn a fortune into a debt.
  const auto sum = static_cast<std::int64_t>(coin) + count;
  coin = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                             std::numeric_limits<std::int32_t>::max()));
  Data_LoaderController::SetInt(Keys::Coin, coin);
  if (CoinController::Instance) CoinController::Instance->ChangeCoin(count);
}

}  // namespace sky
