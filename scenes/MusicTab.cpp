/*
 * Builds the shop's music tab: a player at the top and a masked scroll list under it. For each
 * offered track the item layout is copied, its widget names get the track id, and the widgets are
 * built and handed to a ShopMusic component. Button actions have to exist before that component
 * does, so they go through a shared holder that is filled at the end. Item positions and the
 * height of the scrolled content both come from itemHeight and must stay in step.
 */
#include "scenes/MusicTab.h"

#include <memory>
#include <string>

#include "art/sound/GameSounds.h"
#include "economy/PlayerController.h"
#include "economy/ShopMusic.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "presentation/SoundController.h"
#include "scenes/LayoutWidgets.h"
#include "scenes/MusicShopOffer.h"

namespace sky {
namespace {

constexpr float kListTop = 260;  // canvas units under the player

// Changes the layout in place, children included, so it must run once on a fresh copy: a second
// run for track 5 would turn "MusicBuy5" into "MusicBuy55".
void NameForTrack(WidgetLayout& widget, int idMusic) {
  widget.name += std::to_string(idMusic);
  for (WidgetLayout& child : widget.children) NameForTrack(child, idMusic);
}

// Has to form names just as NameForTrack does, or the lookups in BuildMusicItem find nothing.
std::string MusicWidgetName(const char* name, int idMusic) { return name + std::to_string(idMusic); }

// Null for an id the game has no track for; the item then keeps the name and colour of its layout.
const MusicEntry* FindMusicTrack(int idMusic) {
  for (const MusicEntry& track : GameSounds::Music())
    if (track.id == idMusic) return &track;
  return nullptr;
}

// The two states the item's animator plays: a playing item pulses, an idle one rests.
void AddMusicItemAnimator(GameObject& item) {
  auto& animator = item.AddComponent<Animator>();
  AnimatorState idle;
  idle.name = ShopMusic::kIdleState;
  animator.AddState(idle);
  AnimatorState playing;
  playing.name = ShopMusic::kPlayingState;
  playing.loop = true;
  // Grows to 1.03 halfway and returns to 1. The first and last keys are equal, so the loop has no
  // jump.
  playing.localScale = {{0, Vector3(1)}, {0.5f, Vector3(1.03f)}, {1, Vector3(1)}};
  animator.AddState(playing);
  animator.defaultState = ShopMusic::kIdleState;
}

// The buttons are made before the component they call, so their actions reach it through a holder filled after.
template <class T>
using ItemTarget = std::shared_ptr<Ref<T>>;

template <class T>
std::function<void()> CallOnItem(const ItemTarget<T>& target, void (T::*operation)()) {
  // The action shares the holder, so filling it once reaches the buttons made earlier. While it is
  // empty a press does nothing.
  return [target, operation] {
    if (T* component = target->get()) (component->*operation)();
  };
}

void BuildMusicItem(Scene& scene, Transform& list, const MusicShopOffer& offer, const MusicShopItem& offered, float top,
               const std::function<void()>& openDailyRewards) {
  WidgetLayout layout = offer.item;
  NameForTrack(layout, offered.IdMusic);
  // Replaces the layout's own y. Offsets go down from the top, so with an itemHeight of 170 the
  // third item has a top of 340 and a y of -340.
  layout.pos.y = -top;
  const auto target = std::make_shared<Ref<ShopMusic>>();
  const WidgetActions actions = {
      {"Buy", CallOnItem(target, &ShopMusic::Buy)},
      {"Play", CallOnItem(target, &ShopMusic::PlayMusic)},
      {"Stop", CallOnItem(target, &ShopMusic::StopMusic)},
      {"Daily", [openDailyRewards] {
         // The tap is played before the optional callback. The action owns a copy of that
         // callback, since the parameter is gone once the tab is built.
         if (SoundController::Instance) SoundController::Instance->PlayTap();
         if (openDailyRewards) openDailyRewards();
       }},
  };
  const LayoutWidgets widgets = BuildLayoutWidgets(scene, list, {layout}, actions);
  GameObject* root = widgets.Object(MusicWidgetName("MusicItem", offered.IdMusic));
  if (!root) return;  // a layout without its item root has been reported when it was read
  // Must come before the animator is fetched for animMusic below.
  AddMusicItemAnimator(*root);
  auto& item = root->AddComponent<ShopMusic>();
  item.IdMusic = offered.IdMusic;
  item.Price = offered.Price;
  item.isDailyReward = offered.isDailyReward;
  item.BuyBtn = widgets.Find<Button>(MusicWidgetName("MusicBuy", offered.IdMusic));
  item.DailyBtn = widgets.Find<Button>(MusicWidgetName("MusicDaily", offered.IdMusic));
  item.PlayBtn = widgets.Find<Button>(MusicWidgetName("MusicPlay", offered.IdMusic));
  item.StopBtn = widgets.Find<Button>(MusicWidgetName("MusicStop", offered.IdMusic));
  item.PriceTxt = widgets.Find<Text>(MusicWidgetName("MusicPrice", offered.IdMusic));
  item.animMusic = root->GetComponent<Animator>();
  *target = &item;
  // Name and colour come from the game's own track list; the offer holds just the id and the terms
  // of sale.
  if (const MusicEntry* track = FindMusicTrack(offered.IdMusic)) {
    if (Text* name = widgets.Find<Text>(MusicWidgetName("MusicName", offered.IdMusic))) name->text = track->name;
    if (Image* swatch = widgets.Find<Image>(MusicWidgetName("MusicSwatch", offered.IdMusic))) swatch->color = track->color.ToColor();
  }
}

// There is a single player, so its widgets keep their plain names. Its buttons use the same
// late-filled holder as the items.
void BuildMusicPlayer(Scene& scene, Transform& tab, const MusicShopOffer& offer) {
  const auto target = std::make_shared<Ref<PlayerController>>();
  const WidgetActions actions = {
      {"NextMusic", CallOnItem(target, &PlayerController::NextMusic)},
      {"PreviousMusic", CallOnItem(target, &PlayerController::PreviousMusic)},
  };
  const LayoutWidgets widgets = BuildLayoutWidgets(scene, tab, {offer.player}, actions);
  GameObject* root = widgets.Object("MusicPlayer");
  if (!root) return;
  auto& player = root->AddComponent<PlayerController>();
  player.Disk = widgets.Find<Image>("MusicDisk");
  player.Vip = widgets.Object("MusicVip");
  *target = &player;
}

// `anchor` packs two corners: x and y are the minimum, z and w the maximum.
RectTransform& AddListRect(GameObject& object, Vector4 anchor, Vector2 pivot, Vector2 pos, Vector2 size) {
  auto& rect = object.AddComponent<RectTransform>();
  rect.anchorMin = {anchor.x, anchor.y};
  rect.anchorMax = {anchor.z, anchor.w};
  rect.pivot = pivot;
  rect.anchoredPosition = pos;
  rect.sizeDelta = size;
  return rect;
}

}  // namespace

void BuildMusicTab(Scene& scene, Transform& tab, std::function<void()> openDailyRewards) {
  const MusicShopOffer offer = LoadMusicShopOffer();
  BuildMusicPlayer(scene, tab, offer);
  GameObject* viewport = scene.CreateObject("MusicList", &tab);
  // Stretches over the tab but leaves kListTop free at the top. In a tab 1000 high the view is 740
  // high with its centre 130 below the middle, so it ends exactly at the tab's lower edge and
  // starts 260 under the upper one.
  RectTransform& viewRect = AddListRect(*viewport, {0, 0, 1, 1}, {0.5f, 0.5f}, {0, -kListTop / 2}, {0, -kListTop});
  auto& clip = viewport->AddComponent<Image>();
  // The image is there to give the mask its area; it is clear and is not drawn.
  clip.color = Color(1, 1, 1, 0);
  viewport->AddComponent<Mask>().showMaskGraphic = false;
  GameObject* content = scene.CreateObject("MusicListContent", &viewport->transform());
  // Twelve items of 170 make 2040; an empty offer gives a height of 0 and a list without items.
  const float height = offer.itemHeight * static_cast<float>(offer.items.size());
  // Anchor and pivot are at the top edge, so the content grows downwards and the first item starts
  // at the top of the view.
  RectTransform& contentRect = AddListRect(*content, {0, 1, 1, 1}, {0.5f, 1}, {0, 0}, {0, height});
  auto& scroll = viewport->AddComponent<ScrollRect>();
  scroll.viewport = &viewRect;
  scroll.content = &contentRect;
  scroll.movementType = ScrollMovementType::Clamped;
  for (std::size_t i = 0; i < offer.items.size(); ++i)
    BuildMusicItem(scene, content->transform(), offer, offer.items[i], offer.itemHeight * static_cast<float>(i), openDailyRewards);
}

}  // namespace sky
