#pragma once
#include "platform/core/Math.h"

namespace sky {

enum class SkyMode { SolidColor, Gradient };

// Scene-wide look of the current engine: ambient light, the sky behind everything, and linear distance fog.
// When no Light is in the scene the renderer uses fallbackLight* instead. A fresh engine starts from the
// defaults: soft blue sky gradient, grey ambient, no fog.
struct RenderSettings {
  Color ambientLight{0.42f, 0.45f, 0.52f, 1};  // added to every lit surface (multiplied by its colour)
  SkyMode skyMode = SkyMode::Gradient;
  Color skyTop{0.36f, 0.62f, 0.92f, 1};     // gradient: top of the screen; solid: the clear colour
  Color skyBottom{0.82f, 0.91f, 0.98f, 1};  // gradient: bottom of the screen
  bool fog = false;
  Color fogColor{0.82f, 0.91f, 0.98f, 1};
  float fogStart = 30;  // distance from the camera where fog begins
  float fogEnd = 120;   // distance where the surface colour is all fog
  Vector3 fallbackLightDirection = glm::normalize(Vector3(0.35f, -0.8f, 0.45f));
  Color fallbackLightColor{1, 0.97f, 0.92f, 1};
  float fallbackLightIntensity = 1;

  static RenderSettings& Current();
};

}  // namespace sky
