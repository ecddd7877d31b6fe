/*
 * Turns a cube look into a registered material that is tied to its painted texture by their shared
 * name.
 */
#include "art/looks/CubeMaterials.h"

#include "art/looks/CubeTexture.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace sky {

std::shared_ptr<Material> MakeCubeMaterial(const std::string& name, const CubeLook& look, std::uint32_t seed) {
  Texture::Register(MakeCubeTexture(name, look, seed));
  auto material = std::make_shared<Material>(name, Color::White());
  material->textureName = name;
  const Color glow = look.accent.ToColor();
  // A glow of 0 gives black emission; a glow of 1 gives 35% of the accent.
  material->emission = Color(glow.r * look.glow * 0.35f, glow.g * look.glow * 0.35f, glow.b * look.glow * 0.35f);
  return Material::Register(material);
}

}  // namespace sky
