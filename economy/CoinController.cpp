/*
 * Keeps a session tally of coin changes apart from the balance on screen: the text is read from
 * ShopManager, while callers of GetCoin receive the tally.
 */
#include "economy/CoinController.h"

#include <algorithm>
#include <limits>
#include <string>

#include "economy/ShopManager.h"
#include "platform/ui/Text.h"

namespace sky {

void CoinController::Awake() { Instance = this; }

void CoinController::Start() {
  if (countCoin) countCoin->text = std::to_string(0);
  if (GetCountCoin) GetCoin();
}

void CoinController::ChangeCoin(int count) {
  // The sum is formed in 64 bits and then clamped, so 2147483647 plus 1 stays at 2147483647
  // instead of overflowing.
  coin = static_cast<std::int32_t>(std::clamp<std::int64_t>(static_cast<std::int64_t>(coin) + count,
                                                             std::numeric_limits<std::int32_t>::min(),
                                                             std::numeric_limits<std::int32_t>::max()));
  ShowBalance();
}

int CoinController::GetCoin() {
  ShowBalance();
  return coin;
}

void CoinController::ShowBalance() {
  if (countCoin && ShopManager::Instance) countCoin->text = std::to_string(ShopManager::Instance->coin);
}

}  // namespace sky
