/*
 * Makes simple meshes by stepping through angles, adding vertices with their normals and joining
 * neighbours through MeshBuilder. Round surfaces repeat their starting angle at the end, because
 * the seam needs u = 0 on one side and u = 1 on the other. MeshBuilder settles the winding from
 * the normals, so a quad's corners only have to run in order round its edge. The counts of slices,
 * stacks, rings and sides are divisors and must be above zero.
 */
#include "art/meshes/Primitives.h"

#include <cmath>
#include <vector>

#include "art/meshes/MeshBuilder.h"

namespace sky::art {
namespace {

constexpr float kTau = 2 * Mathf::PI;

// Angle 0 points along +x and a quarter turn along +z. With radius 1 and y = 0 the result doubles
// as an outward normal.
Vector3 Around(float angle, float radius, float y) { return {std::cos(angle) * radius, y, std::sin(angle) * radius}; }

// A flat disc at height y facing up (+1) or down (-1).
void AddCap(MeshBuilder& b, float radius, float y, float facing, int slices) {
  const Vector3 n{0, facing, 0};
  // The cap has its own vertices even where it meets the side: shared ones would need one normal
  // for both surfaces and blur the hard edge.
  const std::uint32_t centre = b.AddVertex({0, y, 0}, n, {0.5f, 0.5f});
  std::vector<std::uint32_t> rim;
  for (int i = 0; i <= slices; ++i) {
    const float a = kTau * static_cast<float>(i) / static_cast<float>(slices);
    rim.push_back(b.AddVertex(Around(a, radius, y), n, {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}));
  }
  for (int i = 0; i < slices; ++i) b.AddTriangle(centre, rim[i], rim[i + 1]);
}

}  // namespace

std::shared_ptr<Mesh> MakeSphere(const std::string& name, float radius, int slices, int stacks) {
  MeshBuilder b;
  const int columns = slices + 1;
  for (int j = 0; j <= stacks; ++j) {
    const float polar = Mathf::PI * static_cast<float>(j) / static_cast<float>(stacks);  // 0 at the top
    for (int i = 0; i <= slices; ++i) {
      const float a = kTau * static_cast<float>(i) / static_cast<float>(slices);
      const Vector3 n{std::sin(polar) * std::cos(a), std::cos(polar), std::sin(polar) * std::sin(a)};
      b.AddVertex(n * radius, n, {static_cast<float>(i) / slices, 1 - static_cast<float>(j) / stacks});
    }
  }
  for (int j = 0; j < stacks; ++j)
    for (int i = 0; i < slices; ++i) {
      // Each row holds slices + 1 vertices. With 14 slices, the quad at j = 2, i = 3 starts at 2 *
      // 15 + 3 = 33 and joins 33, 34, 49 and 48.
      const auto a = static_cast<std::uint32_t>(j * columns + i);
      b.AddQuad(a, a + 1, a + 1 + columns, a + columns);  // the degenerate half at each pole is dropped
    }
  return b.Build(name);
}

std::shared_ptr<Mesh> MakeCylinder(const std::string& name, float radius, float height, int slices) {
  MeshBuilder b;
  const float top = height / 2, bottom = -height / 2;
  for (int i = 0; i <= slices; ++i) {
    const float a = kTau * static_cast<float>(i) / static_cast<float>(slices);
    const Vector3 n = Around(a, 1, 0);
    const float u = static_cast<float>(i) / slices;
    b.AddVertex(Around(a, radius, bottom), n, {u, 0});
    b.AddVertex(Around(a, radius, top), n, {u, 1});
  }
  for (int i = 0; i < slices; ++i) {
    // Vertices come in pairs, bottom then top, so slice 3 joins 6, 7, 9 and 8. This counts from
    // zero and holds only because the side is added before the caps.
    const auto a = static_cast<std::uint32_t>(2 * i);
    b.AddQuad(a, a + 1, a + 3, a + 2);
  }
  AddCap(b, radius, top, 1, slices);
  AddCap(b, radius, bottom, -1, slices);
  return b.Build(name);
}

std::shared_ptr<Mesh> MakeCone(const std::string& name, float radius, float height, int slices) {
  MeshBuilder b;
  const float bottom = -height / 2, top = height / 2;
  // With radius 0.5 and height 1 the slope is 0.5: the normal (1, 0.5) is at right angles to the
  // side line (-0.5, 1). The height must not be zero.
  const float slope = radius / height;  // the side normal leans up by this much per unit outwards
  for (int i = 0; i < slices; ++i) {
    const float a0 = kTau * static_cast<float>(i) / static_cast<float>(slices);
    const float a1 = kTau * static_cast<float>(i + 1) / static_cast<float>(slices);
    const float mid = (a0 + a1) / 2;
    const Vector3 n0 = Around(a0, 1, slope), n1 = Around(a1, 1, slope), nApex = Around(mid, 1, slope);
    const float u0 = static_cast<float>(i) / slices, u1 = static_cast<float>(i + 1) / slices;
    // The apex gets its own vertex per slice, with the slice's middle normal, so the shading stays smooth.
    const auto apex = b.AddVertex({0, top, 0}, nApex, {(u0 + u1) / 2, 1});
    const auto p0 = b.AddVertex(Around(a0, radius, bottom), n0, {u0, 0});
    const auto p1 = b.AddVertex(Around(a1, radius, bottom), n1, {u1, 0});
    b.AddTriangle(apex, p0, p1);
  }
  AddCap(b, radius, bottom, -1, slices);
  return b.Build(name);
}

std::shared_ptr<Mesh> MakeTorus(const std::string& name, float majorRadius, float minorRadius, int rings, int sides) {
  MeshBuilder b;
  for (int i = 0; i <= rings; ++i) {
    const float a = kTau * static_cast<float>(i) / static_cast<float>(rings);
    const Vector3 centre = Around(a, majorRadius, 0), outward = Around(a, 1, 0);
    for (int j = 0; j <= sides; ++j) {
      const float t = kTau * static_cast<float>(j) / static_cast<float>(sides);
      // t runs round the tube: 0 points away from the ring's axis, a quarter turn points up and
      // half a turn points back at the axis.
      const Vector3 n = outward * std::cos(t) + Vector3(0, std::sin(t), 0);
      b.AddVertex(centre + n * minorRadius, n, {static_cast<float>(i) / rings, static_cast<float>(j) / sides});
    }
  }
  const int columns = sides + 1;
  for (int i = 0; i < rings; ++i)
    for (int j = 0; j < sides; ++j) {
      const auto a = static_cast<std::uint32_t>(i * columns + j);
      b.AddQuad(a, a + 1, a + 1 + columns, a + columns);
    }
  return b.Build(name);
}

std::shared_ptr<Mesh> MakeQuad(const std::string& name, float size) {
  MeshBuilder b;
  const float h = size / 2;
  const Vector3 n{0, 0, -1};
  const auto a = b.AddVertex({-h, -h, 0}, n, {0, 0});
  const auto c = b.AddVertex({h, -h, 0}, n, {1, 0});
  const auto d = b.AddVertex({h, h, 0}, n, {1, 1});
  const auto e = b.AddVertex({-h, h, 0}, n, {0, 1});
  // The corners run round the edge from the lower left, so the two triangles share the diagonal
  // from a to d.
  b.AddQuad(a, c, d, e);
  return b.Build(name);
}

}  // namespace sky::art
