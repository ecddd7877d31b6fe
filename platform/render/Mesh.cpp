/*
 * Stores triangle geometry with the bounds and radius derived from it, and keeps a table of meshes
 * by name. SetGeometry checks its input, replaces the data, recomputes the bounds and bumps the
 * version; Clear resets the same fields. The table is a function-local static, so it is shared
 * across engines.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace sky {
namespace {

std::map<std::string, std::shared_ptr<Mesh>>& Registry() {
  static std::map<std::string, std::shared_ptr<Mesh>> meshes;
  return meshes;
}

Bounds BoundsOf(const std::vector<MeshVertex>& vertices) {
  if (vertices.empty()) return {};
  // Starting from a real vertex, not zero, keeps the origin out of the box when the mesh lies away
  // from it.
  Vector3 lo = vertices.front().position, hi = lo;
  for (const MeshVertex& v : vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  return {(lo + hi) * 0.5f, hi - lo};
}

float FarthestFrom(Vector3 centre, const std::vector<MeshVertex>& vertices) {
  float farthest = 0;
  for (const MeshVertex& v : vertices) farthest = std::max(farthest, glm::length(v.position - centre));
  return farthest;
}

}  // namespace

Mesh::Mesh(std::string name) : name_(std::move(name)) {}

void Mesh::SetGeometry(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices) {
  // Both checks run before any member changes, so a throw leaves the old geometry and version
  // intact.
  if (indices.size() % 3 != 0) throw std::invalid_argument("Mesh " + name_ + ": index count is not a multiple of 3");
  for (std::uint32_t i : indices)
    if (i >= vertices.size()) throw std::invalid_argument("Mesh " + name_ + ": index out of range");
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  bounds_ = BoundsOf(vertices_);
  // Measured from the new centre, so it must follow the bounds update.
  boundingRadius_ = FarthestFrom(bounds_.center, vertices_);
  ++version_;
}

void Mesh::Clear() {
  vertices_.clear();
  indices_.clear();
  bounds_ = {};
  boundingRadius_ = 0;
  ++version_;
}

std::shared_ptr<Mesh> Mesh::Register(std::shared_ptr<Mesh> mesh) {
  if (!mesh) return nullptr;
  // Replacing an entry drops only the table's reference; other holders keep the old mesh alive.
  Registry()[mesh->name()] = mesh;
  return mesh;
}

std::shared_ptr<Mesh> Mesh::Find(const std::string& name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : it->second;
}

std::vector<std::string> Mesh::RegisteredNames() {
  std::vector<std::string> names;
  for (const auto& [name, mesh] : Registry()) names.push_back(name);
  return names;
}

void Mesh::Unregister(const std::string& name) { Registry().erase(name); }

}  // namespace sky
