#include "economy/CoinController.h"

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
  coin += count;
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
