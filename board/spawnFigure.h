#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace sky {

// Deals the offered figures and takes back the ones laid.
class spawnFigure : public Component {
 public:
  static inline Ref<spawnFigure> Instance;
  std::vector<Ref<GameObject>> Spawnfigures;
  int plantedFigures = 0;  // figures laid in this scene

  void Awake() override { Instance = this; }
  // A figure has been laid: it is offered no more, and the drop sounds.
  void Plant(GameObject* gm);
};

}  // namespace sky
