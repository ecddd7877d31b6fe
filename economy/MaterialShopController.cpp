/*
 * Publishes the material tab through Instance and passes a refresh on to each item present.
 */
#include "economy/MaterialShopController.h"

#include "economy/ItemShopController.h"

namespace sky {

void MaterialShopController::Awake() { Instance = this; }

void MaterialShopController::CheckEquipAndBuy() {
  for (const Ref<ItemShopController>& item : itemShopControllers)
    if (item) item->CheckEquipAndBuy();
}

}  // namespace sky
