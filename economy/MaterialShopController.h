#pragma once
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sky {

class ItemShopController;

// The material tab of the shop: its items, refreshed together after any purchase, equip or won set.
class MaterialShopController : public Component {
 public:
  static inline Ref<MaterialShopController> Instance;

  std::vector<Ref<ItemShopController>> itemShopControllers;
  // Runs after an item equips a set (bought or owned), to give the cubes that already exist the new look. Scene value.
  std::function<void()> onSetEquipped;

  void Awake() override;
  void CheckEquipAndBuy();
};

}  // namespace sky
