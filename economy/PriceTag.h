#pragma once
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace sky {

class Image;

// Greys a buy button out while the balance cannot pay its price, so the player sees it before the tap (the tap still
// answers, with the reason). The button keeps its own colour whenever the price is within reach.
class PriceTag : public Component {
 public:
  std::function<int()> price;  // read every frame: an item's price may change, and owned items cost nothing
  Ref<Image> button;
  Color unaffordable{0.6f, 0.64f, 0.71f, 1};

  void Start() override;
  void Update() override;

  // Whether the shop's balance pays `cost` (no balance in the scene pays nothing).
  static bool Affordable(int cost);

 private:
  Color affordable_;
};

}  // namespace sky
