#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sky {

// Keeps the coin balance, stored under "Coin".
class ShopManager : public Component {
 public:
  static inline Ref<ShopManager> Instance;
  int coin = 0;

  void Awake() override;
  // Adds count coins and stores the new balance.
  void AddCoin(int count);
};

}  // namespace sky
