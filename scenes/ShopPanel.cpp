/*
 * Builds the shop panel from its layout and catalogue files, wires the controllers to the named
 * widgets, and supplies the actions that open and close it. The panel's widgets come first, then
 * the material tiles and music items are hung in their lists, and last the buy buttons get their
 * price tags, which needs all of those to exist. Actions look up the shop controller when they
 * run, so they can be made before it. The built panel is remembered in engine state, which is how
 * the open and close actions, which take no arguments, find it.
 */
#include "scenes/ShopPanel.h"

#include <string>
#include <utility>

#include "economy/MaterialCatalogue.h"
#include "economy/MaterialShopController.h"
#include "economy/ShopCatalogue.h"
#include "economy/ShopController.h"
#include "economy/ItemShopController.h"
#include "economy/MaterialLoader.h"
#include "economy/PriceTag.h"
#include "economy/ShopMusic.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Material.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "presentation/SoundController.h"
#include "scenes/LayoutWidgets.h"
#include "scenes/MusicTab.h"
#include "scenes/ShopPanelLayout.h"
#include "world/GameController.h"
#include "world/BackKeyPanels.h"

namespace sky {
namespace {

// A scene without a sound controller stays silent; the action that called this carries on.
void PlayShopTap() {
  if (SoundController* sound = SoundController::Instance.get()) sound->PlayTap();
}

// The panel the open and close actions show and hide, and whether the board took the pointer before the shop
// covered it (the shop may open over a panel that had already taken it).
struct OpenState {
  Ref<GameObject> panel;
};

// Kept with the current engine rather than in a global. BuildShopPanel writes it, and a later
// build replaces the panel that opening and closing work on.
OpenState& ShopOpenState() { return Engine::Current().State<OpenState>(); }

// Holds a member function pointer and no controller: Instance is asked at each press, so a press
// with no shop present gives the tap sound and nothing more.
std::function<void()> ShopThen(void (ShopController::*operation)()) {
  return [operation] {
    PlayShopTap();
    if (ShopController* shop = ShopController::Instance.get()) (shop->*operation)();
  };
}

std::function<void()> ShowTab(int tab) {
  return [tab] {
    PlayShopTap();
    if (ShopController* shop = ShopController::Instance.get()) {
      // LoadTab is given no tab number, so the choice reaches it through SaveTab, which must run
      // first.
      shop->SaveTab(tab);
      shop->LoadTab();
    }
  };
}

// Shared by the close button and the back key, so both make the tap sound. Hiding the panel does
// not depend on the controller: it is hidden even when there is no shop instance.
void CloseShopPanel() {
  PlayShopTap();
  if (ShopController* shop = ShopController::Instance.get()) shop->CloseShop();
  OpenState& state = ShopOpenState();
  if (state.panel) state.panel->SetActive(false);
  // What kept the board's pointer off before the shop opened (a pause, a jump between landmarks) may have ended
  // while it was open, or begun: the board takes it back only if nothing else holds it.
  GameController::ReleaseTaps();
}

// One table serves both the panel and the material tiles, so it holds the action names of both.
// `openDailyRewards` is copied into its closure, which outlives this call.
WidgetActions PanelActions(const std::function<void()>& openDailyRewards) {
  return {
      {"CloseShop", CloseShopPanel},
      {"ShopTab1", ShowTab(1)},
      {"ShopTab2", ShowTab(2)},
      {"ShopTab3", ShowTab(3)},
      {"ShopTab4", ShowTab(4)},
      {"BuyAxePick", ShopThen(&ShopController::BuyAxePick)},
      {"BuyReplace", ShopThen(&ShopController::BuyReplace)},
      {"BuyAdsCoin", ShopThen(&ShopController::BuyAdsCoin)},
      {"OpenShopMoney", ShopThen(&ShopController::OpenShopMoney)},
      // The material items bind their own buy and equip buttons when they start.
      {"ItemBuy", [] {}},
      {"ItemEquip", [] {}},
      {"ItemDaily",
       [openDailyRewards] {
         PlayShopTap();
         if (openDailyRewards) openDailyRewards();
       }},
  };
}

// For widgets the controllers are wired to. Texts that are just filled in here go through Find and
// a null test instead, so a layout may leave those out.
template <class T>
Ref<T> Wired(const LayoutWidgets& widgets, const std::string& name) {
  return widgets.Required<T>(name, "The shop panel");
}

Ref<GameObject> WiredObject(const LayoutWidgets& widgets, const std::string& name) {
  return widgets.Required(name, "The shop panel");
}

// For numbers that are written once, at build time; a layout without the widget is accepted.
void SetLiteral(const LayoutWidgets& widgets, const char* name, int value) {
  if (Text* text = widgets.Find<Text>(name)) text->text = std::to_string(value);
}

void WireShop(ShopController& shop, const LayoutWidgets& widgets, const ShopCatalogue& catalogue) {
  shop.countCoinTxt = Wired<Text>(widgets, "ShopCoinTxt");
  shop.countAxePickTxt = Wired<Text>(widgets, "ShopAxePickTxt");
  shop.countReplaceFigureTxt = Wired<Text>(widgets, "ShopReplaceTxt");
  shop.PriceCountAxePick = catalogue.PriceCountAxePick;
  shop.PriceCountReplaceFigure = catalogue.PriceCountReplaceFigure;
  SetLiteral(widgets, "AxePickPriceTxt", catalogue.PriceCountAxePick);
  SetLiteral(widgets, "ReplacePriceTxt", catalogue.PriceCountReplaceFigure);
  // The label is built from the controller's own reward constant, so changing that constant
  // changes the text as well.
  if (Text* amount = widgets.Find<Text>("CoinVideoAmount"))
    amount->text = "+" + std::to_string(ShopController::kCoinVideoReward);
  shop.TabOption = WiredObject(widgets, "TabOption");
  shop.TabMaterial = WiredObject(widgets, "TabMaterial");
  shop.TabMusic = WiredObject(widgets, "TabMusic");
  shop.TabCoin = WiredObject(widgets, "TabCoin");
  shop.btnAdsCoin = Wired<Button>(widgets, "btnAdsCoin");
  shop.videoNotReady = widgets.Object("CoinVideoNotReady");
  shop.notEnoughCoins = widgets.Find<Text>("NotEnoughCoinsText");
  // The scroll view is added in code, because the layout gives plain objects. With no "ShopScroll"
  // widget, shop.scrollRect is left unset; with no "ShopContent", the view is made without
  // content.
  if (GameObject* scroll = widgets.Object("ShopScroll")) {
    ScrollRect& view = scroll->AddComponent<ScrollRect>();
    if (GameObject* content = widgets.Object("ShopContent")) view.content = content->GetComponent<RectTransform>();
    view.movementType = ScrollMovementType::Clamped;
    shop.scrollRect = &view;
  }
}

// The tile's widgets take the set's id after their names ("BuyBtn20"), so every tile's widgets can be told apart.
void SuffixNames(WidgetLayout& w, const std::string& suffix) {
  // Renames the whole tree in place, so it must be given a tile's own copy and run once on it; a
  // second run would give "BuyBtn2020".
  w.name += suffix;
  for (WidgetLayout& child : w.children) SuffixNames(child, suffix);
}

// Depth first, the widget itself before its children, and the first match wins. The pointer leads
// into the caller's tree, so it is good until that tree or a child list in it is changed.
WidgetLayout* FindWidget(WidgetLayout& w, const std::string& name) {
  if (w.name == name) return &w;
  for (WidgetLayout& child : w.children)
    if (WidgetLayout* found = FindWidget(child, name)) return found;
  return nullptr;
}

// A swatch shows the face of one cube of the set; a swatch with no such material is hidden.
void ShowSwatches(WidgetLayout& tile, const ShopPanelLayout& layout, const std::vector<CubeSkin>& sets, int idSet,
                  const std::string& suffix) {
  // There is no count to stop at: the loop ends at the first number without a widget. Swatches
  // must therefore be numbered from 0 without gaps; with Swatch0, Swatch1 and Swatch3, the last is
  // never reached and keeps its template look.
  for (std::size_t i = 0;; ++i) {
    WidgetLayout* swatch = FindWidget(tile, "Swatch" + std::to_string(i) + suffix);
    if (!swatch) return;
    // The length test guards the index: a tile with more swatches than listed materials gets null
    // for the extra ones, which are then hidden.
    const std::shared_ptr<Material> material =
        i < layout.swatchMaterials.size() ? FindSetMaterial(sets, idSet, layout.swatchMaterials[i]) : nullptr;
    if (!material || !swatch->image) {
      swatch->active = false;
      continue;
    }
    swatch->image->sprite = material->textureName;
    swatch->image->colour = material->color;
  }
}

WidgetLayout MaterialTile(const ShopPanelLayout& layout, const std::vector<CubeSkin>& sets, int idSet, std::size_t index) {
  // A copy, since the renaming, placing and colouring below must not touch the template the next
  // tile starts from. The renaming comes before ShowSwatches, which searches for names that
  // already carry the suffix.
  WidgetLayout tile = layout.materialItem;
  const std::string suffix = std::to_string(idSet);
  SuffixNames(tile, suffix);
  const std::size_t columns = static_cast<std::size_t>(layout.materialColumns);
  // The remainder gives the column and the quotient the row, with y going down as it gets smaller.
  // With the default grid, index 4 is column 1, row 1: x = -310 + 310 = 0 and y = -175 - 350 =
  // -525. Columns cannot be 0, as the reader accepts 1 to 8 and the default is 3.
  tile.pos = layout.materialFirst + Vector2(layout.materialStep.x * static_cast<float>(index % columns),
                                            -layout.materialStep.y * static_cast<float>(index / columns));
  ShowSwatches(tile, layout, sets, idSet, suffix);
  return tile;
}

// The item's controller sits on an object of its own under `holder`, not in the tile, and is tied
// to the tile by widget names alone.
ItemShopController& MakeItem(Scene& scene, GameObject& holder, const MaterialOffer& offer, const LayoutWidgets& tile) {
  const std::string id = std::to_string(offer.IdSetMaterial);
  GameObject* object = scene.CreateObject("ShopItem" + id, &holder.transform());
  ItemShopController& item = object->AddComponent<ItemShopController>();
  item.IdSetMaterial = offer.IdSetMaterial;
  item.Price = offer.Price;
  item.isPremium = offer.isPremium;
  item.isDailyReward = offer.isDailyReward;
  // These names must be put together as MaterialTile did it, name then id: set 20 has "BuyBtn20".
  item.BuyBtn = Wired<Button>(tile, "BuyBtn" + id);
  item.EquipBtn = Wired<Button>(tile, "EquipBtn" + id);
  item.DailyRewardBtn = Wired<Button>(tile, "DailyRewardBtn" + id);
  item.Equiped = WiredObject(tile, "Equiped" + id);
  item.PriceTxt = tile.Find<Text>("PriceTxt" + id);
  return item;
}

bool HasSet(const std::vector<CubeSkin>& sets, int idSet) {
  for (const CubeSkin& set : sets)
    if (set.idSet == idSet) return true;
  return false;
}

// One tile per offered set that the material file has, in the shop file's order.
void BuildMaterialItems(Scene& scene, GameObject& holder, MaterialShopController& tab, const LayoutWidgets& widgets,
                        const ShopPanelLayout& layout, const ShopCatalogue& catalogue, const WidgetActions& actions) {
  GameObject* list = widgets.Object("MaterialItems");
  if (!list) return;
  const std::vector<CubeSkin>& sets = GameMaterialSets();
  std::size_t index = 0;
  for (const MaterialOffer& offer : catalogue.materials) {
    // Skipped before `index` moves on, so an offer without a set leaves no hole in the grid: if
    // the second of three offers is skipped, the third takes place 1.
    if (!HasSet(sets, offer.IdSetMaterial)) continue;
    const LayoutWidgets tile =
        BuildLayoutWidgets(scene, list->transform(), {MaterialTile(layout, sets, offer.IdSetMaterial, index++)}, actions);
    tab.itemShopControllers.emplace_back(&MakeItem(scene, holder, offer, tile));
  }
}

// A buy button greyed out while the balance cannot pay what `price` says.
void TagPrice(Button* button, std::function<int()> price, const Color& unaffordable) {
  // Callers pass lookup results straight in, so a button the layout does not have is simply left
  // without a tag.
  if (!button) return;
  PriceTag& tag = button->gameObject().AddComponent<PriceTag>();
  tag.price = std::move(price);
  tag.button = button->gameObject().GetComponent<Image>();
  tag.unaffordable = unaffordable;
}

// Every buy button of the panel: the two power-ups, each material set and each track.
void TagPrices(const LayoutWidgets& widgets, const ShopPanelLayout& layout, const ShopCatalogue& catalogue,
               const MaterialShopController& tab, GameObject* music) {
  // The price is copied into the closure, because the catalogue is a local of BuildShopPanel and
  // is gone when the tag asks later.
  TagPrice(widgets.Find<Button>("BuyAxePickBtn"), [price = catalogue.PriceCountAxePick] { return price; },
           layout.unaffordable);
  TagPrice(widgets.Find<Button>("BuyReplaceBtn"), [price = catalogue.PriceCountReplaceFigure] { return price; },
           layout.unaffordable);
  // The closure keeps a Ref to the item and reads its price at each call. A premium item counts as
  // 0, whatever its Price says, so the coin balance does not grey its button; an item that no
  // longer exists counts as 0 too.
  for (const Ref<ItemShopController>& item : tab.itemShopControllers)
    if (item) TagPrice(item->BuyBtn.get(), [item] { return item && !item->isPremium ? item->Price : 0; }, layout.unaffordable);
  if (!music) return;
  for (ShopMusic* track : music->GetComponentsInChildren<ShopMusic>(true))
    TagPrice(track->BuyBtn.get(), [item = Ref<ShopMusic>(track)] { return item ? item->Price : 0; }, layout.unaffordable);
}

}  // namespace

ShopPanel BuildShopPanel(Scene& scene, Transform& canvas, std::function<void()> onSetEquipped,
                         std::function<void()> openDailyRewards) {
  const ShopPanelLayout layout = LoadShopPanelLayout();
  const ShopCatalogue catalogue = LoadShopCatalogue();
  // The controllers live on this separate object, outside the panel's widgets, so hiding the panel
  // does not deactivate the object that holds them.
  GameObject* holder = scene.CreateObject("ShopControllers");
  ShopController& shop = holder->AddComponent<ShopController>();
  MaterialShopController& tab = holder->AddComponent<MaterialShopController>();
  tab.onSetEquipped = std::move(onSetEquipped);

  // Passed on without a move, since BuildMusicTab below needs the same callback again.
  const WidgetActions actions = PanelActions(openDailyRewards);
  const LayoutWidgets widgets = BuildLayoutWidgets(scene, canvas, layout.panel, actions);
  WireShop(shop, widgets, catalogue);
  BuildMaterialItems(scene, *holder, tab, widgets, layout, catalogue, actions);
  GameObject* music = widgets.Object("MusicItems");
  if (music) BuildMusicTab(scene, music->transform(), openDailyRewards);
  // Must come after the material items and the music tab: it walks the item list and searches the
  // music list for tracks, and would find neither before they are built.
  TagPrices(widgets, layout, catalogue, tab, music);

  ShopPanel made{&shop, WiredObject(widgets, "PanelShop")};
  // From here on the open and close actions have a panel to work with; until then OpenShopAction
  // stops after the tap sound.
  ShopOpenState() = {made.panel};
  const Ref<GameObject> panel = made.panel;
  BackKeyPanels::For(scene).Add([panel] { return panel && panel->activeInHierarchy(); }, CloseShopPanel);
  return made;
}

// The action captures nothing, so a control can be given it before or after the shop is built.
std::function<void()> OpenShopAction() {
  return [] {
    PlayShopTap();
    OpenState& state = ShopOpenState();
    if (!state.panel) return;
    // If the panel is already showing, the tap flag is not set again, yet OpenShop below still
    // runs.
    if (!state.panel->activeSelf()) {
      GameController::IsDisableTap = true;
      state.panel->SetActive(true);
    }
    if (ShopController* shop = ShopController::Instance.get()) shop->OpenShop();
  };
}

}  // namespace sky
