/*
 * Turns a cube's look into a texture and a material tied to it by a shared name, registering the
 * texture first. The two overloads differ only in where the face comes from, painting or the
 * cache.
 */
#include "art/looks/CubeMaterials.h"

#include "art/looks/CubeTexture.h"
#include "art/looks/CubeTextureCache.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace sky {

namespace {

std::shared_ptr<Material> MaterialOverTexture(const std::string& name, const CubeLook& look) {
  auto material = std::make_shared<Material>(name, Color::White());
  material->textureName = name;
  const Color glow = look.accent.ToColor();
  // Glow scales the accent, not the base colour: an accent channel of 0.8 at glow 0.5 emits 0.8 *
  // 0.5 * 0.35 = 0.14.
  material->emission = Color(glow.r * look.glow * 0.35f, glow.g * look.glow * 0.35f, glow.b * look.glow * 0.35f);
  return Material::Register(material);
}

}  // namespace

std::shared_ptr<Material> MakeCubeMaterial(const std::string& name, const CubeLook& look, std::uint32_t seed) {
  Texture::Register(MakeCubeTexture(name, look, seed));
  return MaterialOverTexture(name, look);
}

std::shared_ptr<Material> MakeCubeMaterial(const std::string& name, const CubeLook& look, std::uint32_t seed,
                                           CubeTextureCache& faces) {
  auto texture = std::make_shared<Texture>(name, kCubeTextureSize, kCubeTextureSize);
  // A stored face is matched by name alone; look and seed matter only when it has to be painted.
  texture->SetPixels(kCubeTextureSize, kCubeTextureSize, faces.Face(name, look, seed));
  Texture::Register(texture);
  return MaterialOverTexture(name, look);
}

}  // namespace sky
