/*
 * Keeps materials in a process-wide map from name to shared pointer, and makes the independent
 * copies that renderers can change without affecting others.
 */
#include "platform/render/Material.h"

#include <map>

namespace sky {
namespace {

std::map<std::string, std::shared_ptr<Material>>& Registry() {
  static std::map<std::string, std::shared_ptr<Material>> materials;
  return materials;
}

}  // namespace

Material::Material(std::string materialName, Color baseColor) : name(std::move(materialName)), color(baseColor) {}

std::shared_ptr<Material> Material::Clone() const {
  auto copy = std::make_shared<Material>(*this);
  copy->name = name + " (Instance)";
  return copy;
}

std::shared_ptr<Material> Material::Register(std::shared_ptr<Material> material) {
  if (!material) return nullptr;
  // The key is the name at this moment; renaming the material later does not move its entry. A
  // second material under the same name replaces the first.
  Registry()[material->name] = material;
  return material;
}

std::shared_ptr<Material> Material::Find(const std::string& materialName) {
  auto it = Registry().find(materialName);
  return it == Registry().end() ? nullptr : it->second;
}

void Material::Unregister(const std::string& materialName) { Registry().erase(materialName); }

}  // namespace sky
