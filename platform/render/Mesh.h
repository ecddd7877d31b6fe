#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace sky {

struct MeshVertex {
  Vector3 position{0};
  Vector3 normal{0, 1, 0};  // unit length
  Vector2 uv{0};
};

// Triangle geometry shared by every renderer that shows it. Triangles are listed as index triples whose
// front face is clockwise seen from outside (the left-handed convention: the outward normal is
// cross(b - a, c - a)). The version counter changes with every geometry change so a GPU copy knows to refresh.
class Mesh {
 public:
  explicit Mesh(std::string name = {});

  const std::string& name() const { return name_; }
  const std::vector<MeshVertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  std::size_t triangleCount() const { return indices_.size() / 3; }
  const Bounds& bounds() const { return bounds_; }  // local space, tight around the vertices
  // The farthest vertex from the bounds' centre: the ball around the centre that holds the whole mesh, much tighter
  // than the box's half diagonal for round meshes.
  float boundingRadius() const { return boundingRadius_; }
  std::uint64_t version() const { return version_; }

  // Replaces the geometry (indices must be triples within the vertex list; throws std::invalid_argument if not).
  void SetGeometry(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices);
  void Clear();

  // The shared registry: meshes made once (art/meshes) and found by name by any renderer.
  // Register replaces an earlier mesh of the same name and returns the registered one.
  static std::shared_ptr<Mesh> Register(std::shared_ptr<Mesh> mesh);
  static std::shared_ptr<Mesh> Find(const std::string& name);  // null when unknown
  static std::vector<std::string> RegisteredNames();
  static void Unregister(const std::string& name);

 private:
  std::string name_;
  std::vector<MeshVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  Bounds bounds_;
  float boundingRadius_ = 0;
  std::uint64_t version_ = 0;
};

}  // namespace sky
