/*
 * Resolves a light's world direction and picks the one light that lights the current engine's
 * scene.
 */
#include "platform/render/Light.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace sky {

Vector3 Light::direction() const { return glm::normalize(transform().forward()); }

Light* Light::Main() {
  // Null too when no engine is current.
  if (!Engine::HasCurrent()) return nullptr;
  for (Light* light : Engine::Current().FindObjectsOfType<Light>())
    if (light->isActiveAndEnabled() && light->type == LightType::Directional) return light;
  return nullptr;
}

}  // namespace sky
