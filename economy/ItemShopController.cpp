/*
 * Runs one material set's item in the shop. The store holds which sets are owned and which one is
 * equipped, and CheckEquipAndBuy derives the visible buttons from it. Buy and Equip therefore
 * write the store first and then refresh the whole tab, since the item equipped before has to
 * change as well.
 */
#include "economy/ItemShopController.h"

#include "economy/MaterialShopController.h"
#include "economy/ShopController.h"
#include "economy/ShopManager.h"
#include "persistence/GameStore.h"
#include "persistence/StoredKeys.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "presentation/SoundController.h"

namespace sky {
namespace {

template <class T>
void SetItemPartShown(const Ref<T>& widget, bool shown) {
  if (widget) widget->gameObject().SetActive(shown);
}

void SetItemPartShown(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void PlayItemTap() {
  if (SoundController* sound = SoundController::Instance.get()) sound->PlayTap();
}

}  // namespace

void ItemShopController::Start() {
  Ref<ItemShopController> self = this;
  if (BuyBtn) {
    // Clearing first leaves one listener per button, so a tap cannot buy twice.
    BuyBtn->onClick.RemoveAllListeners();
    BuyBtn->onClick.AddListener([self] {
      PlayItemTap();
      // A tap on a premium item still sounds but goes no further.
      if (self && !self->isPremium) self->Buy();
    });
  }
  if (EquipBtn) {
    EquipBtn->onClick.RemoveAllListeners();
    EquipBtn->onClick.AddListener([self] {
      PlayItemTap();
      if (self) self->Equip();
    });
  }
  CheckEquipAndBuy();
  if (PriceTxt) PriceTxt->text = std::to_string(Price);
}

bool ItemShopController::isOwned() const { return GameStore::GetBool(Keys::Buy(IdSetMaterial)); }

void ItemShopController::CheckEquipAndBuy() {
  // Equipped wins over every other state, so neither buying nor equipping is offered here.
  if (GameStore::GetInt(Keys::SelectedSetsId) == IdSetMaterial) {
    SetItemPartShown(BuyBtn, false);
    SetItemPartShown(EquipBtn, false);
    SetItemPartShown(Equiped, true);
    if (isDailyReward) SetItemPartShown(DailyRewardBtn, false);
    return;
  }
  const bool owned = isOwned();
  SetItemPartShown(BuyBtn, !owned);
  SetItemPartShown(EquipBtn, owned);
  SetItemPartShown(Equiped, false);
  if (isDailyReward) {
    // Overrides the choice above: an unowned daily-prize set shows its reward button in place of
    // the buy button, and an owned one shows only the equip button.
    SetItemPartShown(BuyBtn, false);
    SetItemPartShown(DailyRewardBtn, !owned);
  }
}

void ItemShopController::Buy() {
  ShopManager* shop = ShopManager::Instance.get();
  // A price equal to the balance passes: 500 coins buy a set at 500, 499 do not. A scene without a
  // balance counts as unable to pay.
  if (!shop || shop->coin < Price) {
    if (ShopController* controller = ShopController::Instance.get()) controller->DontMoney(Price);
    return;
  }
  if (isOwned()) return;
  shop->MinusCoin(Price);
  GameStore::SetBool(Keys::Buy(IdSetMaterial), true);
  // A bought set is equipped at once.
  GameStore::SetInt(Keys::SelectedSetsId, IdSetMaterial);
  if (ShopController* controller = ShopController::Instance.get()) controller->UpdateInfo();
  ShowEquippedSet();
}

void ItemShopController::Equip() {
  if (!isOwned()) return;
  GameStore::SetInt(Keys::SelectedSetsId, IdSetMaterial);
  ShowEquippedSet();
}

void ItemShopController::ShowEquippedSet() const {
  MaterialShopController* tab = MaterialShopController::Instance.get();
  if (!tab) return;
  tab->CheckEquipAndBuy();
  if (tab->onSetEquipped) tab->onSetEquipped();
}

}  // namespace sky
