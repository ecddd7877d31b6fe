#pragma once
#include "platform/core/Component.h"

namespace sky {

// The burst of a struck cube: when the effect starts, every loose fragment (a collider with a rigid body) within
// `radius` takes the struck cube's material, is thrown outwards and upwards and shrinks away over five seconds.
class ExplosionController : public Component {
 public:
  static constexpr float kUpwardsModifier = 3;
  static constexpr float kShrinkSeconds = 5;

  float radius = 2;
  float power = 400;

  void Start() override;
};

}  // namespace sky
