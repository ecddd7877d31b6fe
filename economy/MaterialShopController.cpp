/*
 * Passes one refresh on to each shop item in the list, skipping references that are empty.
 */
#include "economy/MaterialShopController.h"

#include "economy/itemShopController.h"

namespace sky {

void MaterialShopController::Awake() { Instance = this; }

void MaterialShopController::CheckEquipAndBuy() {
  for (const Ref<itemShopController>& item : itemShopControllers)
    if (item) item->CheckEquipAndBuy();
}

}  // namespace sky
