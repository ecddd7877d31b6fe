#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sky {

class GameObject;

// Asks the player to rate the game on every third start of its scene, until the player has answered once: going to
// the store's page (OpenMarket) or declining (Close).
class RateMe : public Component {
 public:
  static inline Ref<RateMe> Instance;

  Ref<GameObject> PanelRateMe;
  std::int32_t countLogIn = 0;

  void Awake() override;
  void Start() override;

  void OpenMarket();
  void Close();
};

}  // namespace sky
