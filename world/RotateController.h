#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace sky {

// Turns the building map of a level scene.
class RotateController : public Component {
 public:
  static inline Ref<RotateController> Instance;
  Ref<GameObject> SpheraMap;  // the building map; its world rotation is saved with a level's board
  int currentStep = 0;
  int indexActive = 0;
  int rotationSteps = 0;  // steps taken after completed floors
  Quaternion savedRotation = IdentityRotation();

  void Awake() override { Instance = this; }
  // Puts the map at a stored rotation.
  void RotationInSave(Quaternion rotation) { savedRotation = rotation; }
  // The building sequence's step after a completed floor.
  void Rotation(bool /*isReverse*/) { ++rotationSteps; }
};

}  // namespace sky
