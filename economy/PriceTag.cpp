/*
 * Keeps the button's starting colour, then each frame chooses between it and the unaffordable one,
 * provided both image and price are set.
 */
#include "economy/PriceTag.h"

#include "economy/ShopManager.h"
#include "platform/ui/Image.h"

namespace sky {

bool PriceTag::Affordable(int cost) { return ShopManager::Instance && ShopManager::Instance->coin >= cost; }

void PriceTag::Start() {
  if (const Image* image = button.get()) affordable_ = image->color;
}

void PriceTag::Update() {
  Image* image = button.get();
  if (!image || !price) return;
  image->color = Affordable(price()) ? affordable_ : unaffordable;
}

}  // namespace sky
