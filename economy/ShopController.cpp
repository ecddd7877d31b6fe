/*
 * Each purchase runs as one chain: test the balance, store the new count, take the coins through
 * ShopManager, then redraw the numbers. A balance that falls short goes to DontMoney instead,
 * which switches to the coin page and names the gap. Page changes pass through ShowOnlyPage, so it
 * alone decides which page is visible. The counts live both in the fields and in GameStore; the
 * fields feed the display, and ReadCounts must refresh them before UpdateInfo draws.
 */
#include "economy/ShopController.h"

#include <algorithm>

#include "economy/ShopManager.h"
#include "persistence/GameStore.h"
#include "persistence/StoredKeys.h"
#include "platform/core/GameObject.h"
#include "platform/text/TextPattern.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "presentation/LocalizationManager.h"
#include "presentation/SoundController.h"
#include "services/RewardedAdsManager.h"
#include "services/Interstitial.h"

namespace sky {
namespace {

void SetShopPageShown(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetShopNumber(const Ref<Text>& text, int value) {
  if (text) text->text = std::to_string(value);
}

// The first-run value is written only while the key is absent, so a count spent down to 0 stays 0
// and is not refilled at the next launch.
int SeededShopCount(const char* key, int firstRun) {
  if (!GameStore::HasKey(key)) GameStore::SetInt(key, firstRun);
  return GameStore::GetInt(key);
}

// Without a localization manager the key itself is returned, so the caller still has a text to
// show.
std::string LocalizedText(const std::string& key) {
  const LocalizationManager* localization = LocalizationManager::instance.get();
  return localization ? localization->GetLocalizedValue(key) : key;
}

// For display and for the missing amount; without a ShopManager in the scene the stored balance
// stands in. Whether a purchase may go ahead is decided by ShopCanPay.
int ShopBalance() { return ShopManager::Instance ? ShopManager::Instance->coin : GameStore::GetInt(Keys::Coin); }

// A scene without a balance owner could not take the coins, so it sells nothing.
bool ShopCanPay(int price) { return ShopManager::Instance && ShopManager::Instance->coin >= price; }

}  // namespace

void ShopController::Awake() {
  Instance = this;
  ReadCounts();
  videoLoaded_ = RewardedAdsManager::onRewardBasedVideoLoaded().Subscribe([this] { RefreshCoinVideoButton(); });
}

void ShopController::ReadCounts() {
  countAxePick = SeededShopCount(Keys::countAxePick, Keys::FirstRun::countAxePick);
  countReplaceFigure = SeededShopCount(Keys::countReplaceFigure, Keys::FirstRun::countReplaceFigure);
}

void ShopController::Start() {
  UpdateInfo();
  LoadTab();
}

void ShopController::OpenShop() {
  pendingClose_.Kill();
  ReadCounts();  // the game screen's power-up controls may have spent or been granted some since
  UpdateInfo();
  RefreshCoinVideoButton();
  isOpenShop = true;
}

void ShopController::CloseShop() {
  pendingClose_.Kill();
  Ref<ShopController> self = this;
  // The call arrives 0.3 seconds later, when the shop may already be gone, so self is tested
  // before it is used.
  pendingClose_ = Tweens::DelayedCall(kCloseDelay, [self] {
    if (self) self->InvokeCloseShop();
  });
  pendingClose_.SetTarget(gameObject());
}

void ShopController::InvokeCloseShop() { isOpenShop = false; }

void ShopController::SaveTab(int indexTab) { GameStore::SetInt(Keys::TabShop, indexTab); }

int ShopController::TabFromStored(int stored) { return stored >= 1 && stored <= 4 ? stored : 1; }

void ShopController::LoadTab() {
  const Ref<GameObject> pages[] = {TabOption, TabMaterial, TabMusic, TabCoin};
  // The stored tab counts from 1 and the array from 0: a stored 3 opens pages[2], the music page,
  // while 0 or 9 becomes 1 and opens pages[0].
  ShowOnlyPage(pages[TabFromStored(GameStore::GetInt(Keys::TabShop)) - 1]);
}

// The page to show is skipped while the others are hidden, so a page already open is not switched
// off and on again.
void ShopController::ShowOnlyPage(const Ref<GameObject>& shown) {
  if (Text* message = notEnoughCoins.get()) message->gameObject().SetActive(false);  // a page shown anew
  for (const Ref<GameObject>& page : {TabOption, TabMaterial, TabMusic, TabCoin})
    if (page.get() != shown.get()) SetShopPageShown(page, false);
  SetShopPageShown(shown, true);
}

void ShopController::UpdateInfo() {
  SetShopNumber(countCoinTxt, ShopBalance());
  SetShopNumber(countAxePickTxt, countAxePick);
  SetShopNumber(countReplaceFigureTxt, countReplaceFigure);
}

void ShopController::BuyAxePick() { BuyPowerUp(countAxePick, Keys::countAxePick, PriceCountAxePick); }
void ShopController::BuyReplace() { BuyPowerUp(countReplaceFigure, Keys::countReplaceFigure, PriceCountReplaceFigure); }

void ShopController::BuyPowerUp(std::int32_t& count, const char* key, std::int32_t price) {
  if (!ShopCanPay(price)) {
    DontMoney(price);
    return;
  }
  // The stored count is read again because the field may be stale: with 4 in the field but 2 in
  // the store, the purchase gives 3, not 5.
  count = GameStore::GetInt(key) + 1;
  GameStore::SetInt(key, count);
  // Instance needs no test here, since ShopCanPay has already failed without one.
  ShopManager::Instance->MinusCoin(price);
  UpdateInfo();
}

void ShopController::DontMoney(int price) {
  if (SoundController* sound = SoundController::Instance.get()) sound->PlayDontMoney();
  // This comes before the message is shown, because ShowOnlyPage hides it.
  OpenShopMoney();
  if (Text* message = notEnoughCoins.get()) {
    // A price of 50 against a balance of 30 reports 20. The floor of 1 keeps the text from asking
    // for zero or fewer coins when the balance shown covers the price.
    message->text = text::WithNumber(LocalizedText("NeedMoreCoinsTxt"), std::max(1, price - ShopBalance()));
    message->gameObject().SetActive(true);
  }
}

// The stored tab is left as it was, so a refused purchase does not change the page LoadTab opens
// next.
void ShopController::OpenShopMoney() {
  ShowOnlyPage(TabCoin);
  if (scrollRect) scrollRect->SetVerticalNormalizedPosition(1);
}

void ShopController::RefreshCoinVideoButton() { SetCoinVideoReady(RewardedAdsManager::Stat_RewardIsLoaded()); }

void ShopController::SetCoinVideoReady(bool ready) {
  if (btnAdsCoin) btnAdsCoin->interactable = ready;
  SetShopPageShown(videoNotReady, !ready);
}

void ShopController::BuyAdsCoin() {
  if (!RewardedAdsManager::Stat_RewardIsLoaded()) {
    RefreshCoinVideoButton();
    return;
  }
  SetCoinVideoReady(false);
  Ref<ShopController> self = this;
  // The reward is paid through ShopManager even if this shop is gone by then; only the redraw
  // needs the shop.
  Interstitial::ShowRewardedVideo().OnRewardedVideoRewarded([self] {
    if (ShopManager* shop = ShopManager::Instance.get()) shop->AddCoin(kCoinVideoReward);
    if (self) self->UpdateInfo();
  });
}

}  // namespace sky
