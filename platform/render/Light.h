#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sky {

enum class LightType { Directional };

// A directional light: it shines along its transform's forward (+z) direction.
class Light : public Component {
 public:
  LightType type = LightType::Directional;
  Color color = Color::White();
  float intensity = 1;

  Vector3 direction() const;  // world-space unit vector the light travels along

  // The light the renderer uses: the first active, enabled directional light (null when none).
  static Light* Main();
};

}  // namespace sky
