#pragma once
#include "board/Figured.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace sky {

// The player's hold on one offered figure: which figure is held and where it came from.
class InputController : public Component {
 public:
  static inline Ref<InputController> Instance;
  static inline Ref<Figured> SelectedFigured;
  static inline Vector3 startPos{0};
  bool is7X7 = false;

  void Awake() override { Instance = this; }
  // Takes hold of a figure: it goes back to where it is now when it is not laid.
  static void PickUp(Figured& figure);
  // Puts a held figure back where it was picked up, at slot scale, and lets it go.
  static void MoveToStartPos();
};

}  // namespace sky
