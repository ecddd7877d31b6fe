#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/physics/LayerMask.h"

namespace sky {

// On a built landmark's model on the globe: a press on the model opens its information panel, from which the
// landmark can be built again. The map fills the fields when it shows the landmark as built.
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
};

}  // namespace sky
