#pragma once
#include <functional>

#include "platform/core/Object.h"

namespace sky {

class GameObject;
class Scene;
class ShopController;
class Transform;

// The shop panel of a scene, hidden until opened.
struct ShopPanel {
  Ref<ShopController> shop;
  Ref<GameObject> panel;
};

// Builds the shop panel under `canvas` (hidden) with its controllers: the shop with its four tabs, the power-up
// offers at the prices of data/content/shop.json, the coin video, and one item per material set of
// data/content/materials.json. The music tab's list ("MusicItems") is left empty for the music items. The scene
// holds its own balance owner (ShopManager), sound controller and material catalogue. `onSetEquipped` runs after a
// set is bought or equipped, to give the scene's existing cubes the new look. `openDailyRewards` is what the
// daily-reward buttons of the items won from the daily prizes do after their tap (none: only the tap).
ShopPanel BuildShopPanel(Scene& scene, Transform& canvas, std::function<void()> onSetEquipped = {},
                         std::function<void()> openDailyRewards = {});

// The action of a control that opens the shop: the tap sound, the panel shown, OpenShop, and the board's pointer off
// while the panel covers it.
std::function<void()> OpenShopAction();

}  // namespace sky
