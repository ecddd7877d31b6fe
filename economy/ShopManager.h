#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sky {

// Owns the coin balance of the scene, kept in the stored "Coin" (10 on a first run). Every change is stored at once
// and shown by the scene's coin counter when there is one. Neither operation checks the balance: a buyer tests the
// price first.
class ShopManager : public Component {
 public:
  static inline Ref<ShopManager> Instance;

  std::int32_t coin = 0;

  void Awake() override;

  void AddCoin(int count);
  void MinusCoin(int count);  // the balance stays within the int range either way

 private:
  void Change(std::int64_t count);
};

}  // namespace sky
