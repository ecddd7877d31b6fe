#pragma once
#include "platform/core/Math.h"

namespace sky {

enum class SkyMode { SolidColor, Gradient };

// Scene-wide look: ambient light, the sky behind everything, and linear distance fog.
// When no Light is in the scene the renderer uses fallbackLight* instead.
struct RenderSettings {
  static Color ambientLight;      // added to every lit surface (multiplied by its colour)
  static SkyMode skyMode;
  static Color skyTop;            // gradient: top of the screen; solid: the clear colour
  static Color skyBottom;         // gradient: bottom of the screen
  static bool fog;
  static Color fogColor;
  static float fogStart;          // distance from the camera where fog begins
  static float fogEnd;            // distance where the surface colour is all fog
  static Vector3 fallbackLightDirection;
  static Color fallbackLightColor;
  static float fallbackLightIntensity;

  static void Reset();  // the defaults: soft blue sky gradient, grey ambient, no fog
};

}  // namespace sky
