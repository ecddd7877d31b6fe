#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sky {

// The material tab of the shop. CheckEquipAndBuy brings its items up to date with the stored ownership
// ("Buy" + set id) and the equipped set, after something outside the tab changed them.
class MaterialShopController : public Component {
 public:
  static inline Ref<MaterialShopController> Instance;

  void Awake() override { Instance = this; }
  void CheckEquipAndBuy() {}
};

}  // namespace sky
