#pragma once
#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace sky {

// How a surface is drawn: a base colour (alpha used when transparent), an optional texture (by name,
// multiplied with the colour), emission added after lighting, and unlit surfaces that ignore the light.
// Materials are shared by name; MeshRenderer::material() makes a renderer its own copy.
class Material {
 public:
  explicit Material(std::string name = {}, Color color = Color::White());

  std::string name;
  Color color = Color::White();
  std::string textureName;         // empty: no texture
  Vector2 textureScale{1, 1};      // uv scale
  bool transparent = false;        // alpha-blended, drawn after opaque surfaces, back to front
  Color emission = Color::Black(); // rgb added after lighting
  bool unlit = false;              // colour as is, no light, no fog
  int renderQueue = 0;             // among transparent surfaces, higher draws later

  // Copy named "<name> (Instance)", as a renderer's own material is named.
  std::shared_ptr<Material> Clone() const;

  static std::shared_ptr<Material> Register(std::shared_ptr<Material> material);
  static std::shared_ptr<Material> Find(const std::string& name);  // null when unknown
  static void Unregister(const std::string& name);
};

}  // namespace sky
