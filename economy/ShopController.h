#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/tween/TweenHandle.h"

namespace sky {

class Button;
class GameObject;
class ScrollRect;
class Text;

// The shop panel's controller: its four tab pages, its counters, the purchase of axe picks and figure replacements,
// the coin video and the reaction to too few coins that the material and music items share. The stored power-up
// counts get their first-launch values (10 axe picks, 5 replacements) when the first shop is created.
class ShopController : public Component {
 public:
  static inline Ref<ShopController> Instance;
  static constexpr float kCloseDelay = 0.3f;      // isOpenShop outlives the close by this long
  static constexpr int kCoinVideoReward = 300;    // coins paid by one watched coin video

  Ref<Text> countCoinTxt;
  Ref<Text> countAxePickTxt;
  Ref<Text> countReplaceFigureTxt;
  std::int32_t countAxePick = 0;
  std::int32_t countReplaceFigure = 0;
  std::int32_t PriceCountAxePick = 0;        // scene value
  std::int32_t PriceCountReplaceFigure = 0;  // scene value
  bool isOpenShop = false;
  Ref<GameObject> TabOption;
  Ref<GameObject> TabMaterial;
  Ref<GameObject> TabMusic;
  Ref<GameObject> TabCoin;
  Ref<Button> btnAdsCoin;
  Ref<GameObject> videoNotReady;  // may be absent: shown while no coin video can be shown
  Ref<Text> notEnoughCoins;       // may be absent: after a refused purchase, how many coins are missing (until
                                  // a page is shown again)
  Ref<ScrollRect> scrollRect;

  void Awake() override;
  void Start() override;

  // Opening cancels a close still pending, so a shop reopened at once stays marked open.
  void OpenShop();
  void CloseShop();
  void InvokeCloseShop();
  void SaveTab(int indexTab);
  void LoadTab();
  void UpdateInfo();
  void BuyAxePick();
  void BuyReplace();
  // A purchase of `price` the balance cannot pay: the refusal sound, and the coin tab saying how many coins are missing.
  void DontMoney(int price);
  void OpenShopMoney();
  // Shows a coin video when one is loaded and only then registers its grant; the button stays off until the next
  // video has loaded.
  void BuyAdsCoin();

  // The tab "TabShop" names: 1 options, 2 materials, 3 music, 4 coins; anything else the options.
  static int TabFromStored(int stored);

 private:
  // One unit of a power-up for `price`, counted on the stored count (power-ups spent elsewhere in the scene since the
  // shop read it are not given back).
  void BuyPowerUp(std::int32_t& count, const char* key, std::int32_t price);
  void ShowOnlyPage(const Ref<GameObject>& shown);
  void ReadCounts();
  void RefreshCoinVideoButton();
  void SetCoinVideoReady(bool ready);

  TweenHandle pendingClose_;
  Subscription videoLoaded_;
};

}  // namespace sky
