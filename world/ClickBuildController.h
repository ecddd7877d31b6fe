#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/LayerMask.h"

namespace sky {

// On a built landmark's model on the globe: a tap on the model opens its information panel, from which the
// landmark can be built again. A press that travels as far as a swipe turns the globe instead and opens nothing. The
// map fills the fields when it shows the landmark as built.
class ClickBuildController : public Component {
 public:
  std::string KeyName;
  std::string KeyDescription;
  float StartRotation = 0;
  std::string SceneName;
  int Countfloor = 0;
  int IdBuild = 0;
  LayerMask mask = LayerMask::All;  // what a press's ray can hit: the landmarks and the globe that hides the far side

  void Update() override;

 private:
  bool isPressedOn() const;

  bool pressedOn_ = false;  // the press now held began on this model
  Vector3 pressedAt_{};
};

}  // namespace sky
