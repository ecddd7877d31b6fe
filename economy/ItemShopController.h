#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sky {

class Button;
class GameObject;
class Text;

// One material set on the material tab of the shop: bought with coins, equipped when owned, marked when equipped.
// A premium item has no purchase action; a daily-prize item is never sold and shows its daily-reward button until
// the set is won.
class ItemShopController : public Component {
 public:
  Ref<Button> BuyBtn;
  Ref<Button> DailyRewardBtn;
  Ref<Button> EquipBtn;
  Ref<GameObject> Equiped;
  Ref<Text> PriceTxt;  // may be absent
  std::int32_t IdSetMaterial = 0;
  std::int32_t Price = 0;
  bool isPremium = false;
  bool isDailyReward = false;

  void Start() override;

  void CheckEquipAndBuy();
  void Buy();
  void Equip();

 private:
  bool isOwned() const;
  // The equipped set changed: the shop's items follow, and so does every cube of the board and the slots.
  void ShowEquippedSet() const;
};

}  // namespace sky
