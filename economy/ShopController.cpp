/*
 * Runs the shop panel: which page shows, what the counters say, and what a power-up purchase or a
 * coin video does. Power-up counts live in the store and are mirrored in fields for display, while
 * the balance belongs to ShopManager. Awake fills the counts before Start paints them, and
 * OpenShop reads them again each time. A purchase without enough coins ends on the coin page,
 * where the video can be watched.
 */
#include "economy/ShopController.h"

#include "economy/ShopManager.h"
#include "persistence/Data_LoaderController.h"
#include "persistence/StoredKeys.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "presentation/SoundController.h"
#include "services/AdmobManager.h"
#include "services/Interstitial.h"

namespace sky {
namespace {

void SetShopPageShown(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetShopNumber(const Ref<Text>& text, int value) {
  if (text) text->text = std::to_string(value);
}

// Tests for the key, not for a zero, so a player who has used up a power-up is not given the
// first-launch amount again.
int SeededShopCount(const char* key, int firstRun) {
  if (!Data_LoaderController::HasKey(key)) Data_LoaderController::SetInt(key, firstRun);
  return Data_LoaderController::GetInt(key);
}

// Falls back to the stored balance so that the counter can be painted in a scene without a
// ShopManager.
int ShopBalance() { return ShopManager::Instance ? ShopManager::Instance->coin : Data_LoaderController::GetInt(Keys::Coin); }

// A scene without a balance owner could not take the coins, so it sells nothing.
bool ShopCanPay(int price) { return ShopManager::Instance && ShopManager::Instance->coin >= price; }

}  // namespace

void ShopController::Awake() {
  Instance = this;
  ReadCounts();
  videoLoaded_ = AdmobManager::onRewardBasedVideoLoaded().Subscribe([this] { RefreshCoinVideoButton(); });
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
  // The delayed call can outlive the component, so it holds a Ref and tests it when it fires.
  // Closing twice leaves one pending call, timed from the second close.
  Ref<ShopController> self = this;
  pendingClose_ = Tweens::DelayedCall(kCloseDelay, [self] {
    if (self) self->InvokeCloseShop();
  });
  pendingClose_.SetTarget(gameObject());
}

void ShopController::InvokeCloseShop() { isOpenShop = false; }

void ShopController::SaveTab(int indexTab) { Data_LoaderController::SetInt(Keys::TabShop, indexTab); }

// Keeps the page index in LoadTab within its array: a stored 3 gives index 2, the music page,
// while a stored 0 or 9 becomes 1 and gives index 0.
int ShopController::TabFromStored(int stored) { return stored >= 1 && stored <= 4 ? stored : 1; }

void ShopController::LoadTab() {
  const Ref<GameObject> pages[] = {TabOption, TabMaterial, TabMusic, TabCoin};
  ShowOnlyPage(pages[TabFromStored(Data_LoaderController::GetInt(Keys::TabShop)) - 1]);
}

// The page to show is skipped while the others are hidden, so a page already open is not switched
// off and on again.
void ShopController::ShowOnlyPage(const Ref<GameObject>& shown) {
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
    DontMoney();
    return;
  }
  // Starts from the stored count, not the field. If the field says 10 but three were spent
  // elsewhere, the store holds 7 and the purchase makes it 8, not 11.
  count = Data_LoaderController::GetInt(key) + 1;
  Data_LoaderController::SetInt(key, count);
  // ShopCanPay has already established that the instance exists. UpdateInfo comes after this so
  // that it paints the reduced balance.
  ShopManager::Instance->MinusCoin(price);
  UpdateInfo();
}

// Also called by the material and music items, so that every refused purchase sounds and leads the
// same way.
void ShopController::DontMoney() {
  if (SoundController* sound = SoundController::Instance.get()) sound->PlayDontMoney();
  OpenShopMoney();
}

void ShopController::OpenShopMoney() {
  ShowOnlyPage(TabCoin);
  if (scrollRect) scrollRect->SetVerticalNormalizedPosition(1);
}

void ShopController::RefreshCoinVideoButton() { SetCoinVideoReady(AdmobManager::Stat_RewardIsLoaded()); }

void ShopController::SetCoinVideoReady(bool ready) {
  if (btnAdsCoin) btnAdsCoin->interactable = ready;
  SetShopPageShown(videoNotReady, !ready);
}

void ShopController::BuyAdsCoin() {
  // Asks again at the tap, because the button shows the state as of its last refresh.
  if (!AdmobManager::Stat_RewardIsLoaded()) {
    RefreshCoinVideoButton();
    return;
  }
  // Switched off before the video is requested, so the button cannot start another one meanwhile.
  SetCoinVideoReady(false);
  Ref<ShopController> self = this;
  Interstitial::ShowRewardedVideo().OnRewardedVideoRewarded([self] {
    // The coins go to whichever ShopManager exists when the reward arrives. They are paid even if
    // this panel is gone by then; only the repaint needs it.
    if (ShopManager* shop = ShopManager::Instance.get()) shop->AddCoin(kCoinVideoReward);
    if (self) self->UpdateInfo();
  });
}

}  // namespace sky
