#include "platform/render/RenderSettings.h"

namespace sky {

Color RenderSettings::ambientLight;
SkyMode RenderSettings::skyMode;
Color RenderSettings::skyTop;
Color RenderSettings::skyBottom;
bool RenderSettings::fog;
Color RenderSettings::fogColor;
float RenderSettings::fogStart;
float RenderSettings::fogEnd;
Vector3 RenderSettings::fallbackLightDirection;
Color RenderSettings::fallbackLightColor;
float RenderSettings::fallbackLightIntensity;

namespace {
// Static initialisation runs Reset once so the defaults hold before anyone touches the settings.
const bool initialised = (RenderSettings::Reset(), true);
}  // namespace

void RenderSettings::Reset() {
  ambientLight = {0.42f, 0.45f, 0.52f, 1};
  skyMode = SkyMode::Gradient;
  skyTop = {0.36f, 0.62f, 0.92f, 1};
  skyBottom = {0.82f, 0.91f, 0.98f, 1};
  fog = false;
  fogColor = {0.82f, 0.91f, 0.98f, 1};
  fogStart = 30;
  fogEnd = 120;
  fallbackLightDirection = glm::normalize(Vector3(0.35f, -0.8f, 0.45f));
  fallbackLightColor = {1, 0.97f, 0.92f, 1};
  fallbackLightIntensity = 1;
}

}  // namespace sky
