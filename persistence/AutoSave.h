#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sky {

class floorObjectPlacement;

// The board save writer and reader: knows the scene's board and whether a saved game is to be loaded.
class AutoSave : public Component {
 public:
  static inline Ref<AutoSave> Instance;
  Ref<floorObjectPlacement> floorObject;
  bool isLoadSave = false;

  void Awake() override { Instance = this; }
};

}  // namespace sky
