#include "economy/ShopManager.h"

#include "persistence/Data_LoaderController.h"

namespace sky {

void ShopManager::Awake() {
  Instance = this;
  coin = Data_LoaderController::GetInt("Coin");
}

void ShopManager::AddCoin(int count) {
  coin += count;
  Data_LoaderController::SetInt("Coin", coin);
}

}  // namespace sky
