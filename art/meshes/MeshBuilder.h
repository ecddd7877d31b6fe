#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Mesh.h"

namespace sky::art {

// Collects vertices and triangles for a mesh made in code. Triangles are turned to face the given outward
// direction, so the shape code only has to say which way is out.
class MeshBuilder {
 public:
  std::uint32_t AddVertex(Vector3 position, Vector3 normal, Vector2 uv);
  // A triangle over existing vertices, wound clockwise seen from the side its vertex normals point to.
  void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  // Two triangles over a quad given in order around its edge.
  void AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
  // A triangle with its own vertices and its geometric normal (a hard-edged facet), facing `outward`.
  void AddFacet(Vector3 a, Vector3 b, Vector3 c, Vector3 outward, Vector2 uvA, Vector2 uvB, Vector2 uvC);

  const std::vector<MeshVertex>& vertices() const { return vertices_; }
  std::shared_ptr<Mesh> Build(std::string name);

 private:
  // Vertices no triangle uses (grid points under merged cells, degenerate triangles) are left out of the
  // mesh; the rest keep their order of first use.
  void DropUnusedVertices();

  std::vector<MeshVertex> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace sky::art
