/*
 * Gathers vertices and indices, turns each triangle outward as it is added, and hands the result
 * to a mesh. Shared vertices must be added before the triangles that index them, while facets
 * bring their own three.
 */
#include "art/meshes/MeshBuilder.h"

#include <utility>

namespace sky::art {
namespace {

// Area-weighted normal of the left-handed clockwise winding a, b, c.
Vector3 FaceNormal(Vector3 a, Vector3 b, Vector3 c) { return glm::cross(b - a, c - a); }

}  // namespace

// The returned index holds until Build, which renumbers the vertices. The normal must not be zero,
// since it is normalized here.
std::uint32_t MeshBuilder::AddVertex(Vector3 position, Vector3 normal, Vector2 uv) {
  vertices_.push_back({position, glm::normalize(normal), uv});
  return static_cast<std::uint32_t>(vertices_.size() - 1);
}

void MeshBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  const MeshVertex &va = vertices_[a], &vb = vertices_[b], &vc = vertices_[c];
  const Vector3 face = FaceNormal(va.position, vb.position, vc.position);
  if (glm::dot(face, face) < 1e-14f) return;  // degenerate (e.g. at a pole): nothing to draw
  const Vector3 outward = va.normal + vb.normal + vc.normal;
  // The summed vertex normals decide which side is out; swapping two corners reverses the winding.
  if (glm::dot(face, outward) < 0) std::swap(b, c);
  indices_.insert(indices_.end(), {a, b, c});
}

void MeshBuilder::AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  // If a and b coincide, this half is dropped and the other still covers the shape.
  AddTriangle(a, b, c);
  AddTriangle(a, c, d);
}

void MeshBuilder::AddFacet(Vector3 a, Vector3 b, Vector3 c, Vector3 outward, Vector2 uvA, Vector2 uvB, Vector2 uvC) {
  Vector3 face = FaceNormal(a, b, c);
  if (glm::dot(face, face) < 1e-14f) return;
  if (glm::dot(face, outward) < 0) {
    std::swap(b, c);
    // Each uv has to follow its corner, or the texture would be distorted on flipped facets.
    std::swap(uvB, uvC);
    face = -face;
  }
  const Vector3 n = glm::normalize(face);
  const std::uint32_t first = static_cast<std::uint32_t>(vertices_.size());
  vertices_.push_back({a, n, uvA});
  vertices_.push_back({b, n, uvB});
  vertices_.push_back({c, n, uvC});
  indices_.insert(indices_.end(), {first, first + 1, first + 2});
}

void MeshBuilder::DropUnusedVertices() {
  constexpr std::uint32_t kUnused = ~0u;
  std::vector<std::uint32_t> newIndex(vertices_.size(), kUnused);
  std::vector<MeshVertex> kept;
  kept.reserve(vertices_.size());
  for (std::uint32_t& index : indices_) {
    // A vertex is copied at its first use and later uses take its new number: indices 5, 2, 5
    // become 0, 1, 0.
    if (newIndex[index] == kUnused) {
      newIndex[index] = static_cast<std::uint32_t>(kept.size());
      kept.push_back(vertices_[index]);
    }
    index = newIndex[index];
  }
  vertices_ = std::move(kept);
}

std::shared_ptr<Mesh> MeshBuilder::Build(std::string name) {
  DropUnusedVertices();
  auto mesh = std::make_shared<Mesh>(std::move(name));
  mesh->SetGeometry(std::move(vertices_), std::move(indices_));
  // Moving alone does not guarantee empty vectors; clearing them lets the builder start another
  // mesh from index 0.
  vertices_.clear();
  indices_.clear();
  return mesh;
}

}  // namespace sky::art
