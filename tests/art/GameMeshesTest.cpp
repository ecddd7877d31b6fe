#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>

#include "art/meshes/GameMeshes.h"
#include "art/meshes/RoundedBox.h"
#include "platform/render/Mesh.h"

namespace sky {
namespace {

struct MeshCase {
  const char* name;
  Vector3 size;  // expected bounds size
  bool closed;
  bool starShaped;  // every surface point sees the centre (no recesses, no hole)
  Vector3 centre{0, 0, 0};  // expected bounds centre
};
// Test names show the mesh, not the bytes of the case.
void PrintTo(const MeshCase& mesh, std::ostream* out) { *out << mesh.name; }

const MeshCase kMeshes[] = {
    {"Cube", {1, 1, 1}, true, true},
    {"CubeLine", {1, 1, 1}, true, false},
    {"Board", {1, 0.1f, 1}, true, true},
    // Open by design: what the board's surface hides is left out; the lowest row kept on the sides ends
    // 0.47 + 0.03 sin 67.5° out from the centre, and at the corners 0.0284 above it.
    {"CellTile", {0.99543f, 0.02157f, 0.99543f}, false, true, {0, 0.03922f, 0}},
    {"Marker", {0.92f, 0.04f, 0.92f}, true, true},
    {"FloorBlock", {1, 1, 1}, true, true},
    {"Sphere", {1, 1, 1}, true, true},
    {"Cylinder", {1, 2, 1}, true, true},
    {"Cone", {1, 1, 1}, true, true},
    {"Torus", {1, 0.2f, 1}, true, false},
    {"Quad", {1, 1, 0}, false, false},
};

using PointKey = std::tuple<long, long, long>;
// Rounding to 1e-4 welds vertices that share a place but are stored apart, for instance with
// different normals: 0.5 and 0.50001 both become 5000. Without it a hard edge would look like a
// gap.
PointKey Key(Vector3 p) { return {std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)}; }

// Directed edges between welded positions: a closed, consistently wound surface uses every edge once in
// each direction.
std::map<std::pair<PointKey, PointKey>, int> DirectedEdges(const Mesh& mesh) {
  std::map<std::pair<PointKey, PointKey>, int> edges;
  const auto& v = mesh.vertices();
  const auto& idx = mesh.indices();
  // Three indices make a triangle, and (k + 1) % 3 leads the last corner back to the first: 0 to
  // 1, 1 to 2, 2 to 0.
  for (std::size_t t = 0; t < idx.size(); t += 3)
    for (int k = 0; k < 3; ++k) ++edges[{Key(v[idx[t + k]].position), Key(v[idx[t + (k + 1) % 3]].position)}];
  return edges;
}

class GameMeshesTest : public ::testing::TestWithParam<MeshCase> {
 protected:
  // A fatal failure here keeps the test body from running, so the tests may use mesh without
  // checking it for null.
  void SetUp() override {
    art::RegisterGameMeshes();
    mesh = Mesh::Find(GetParam().name);
    ASSERT_NE(mesh, nullptr) << GetParam().name;
    ASSERT_GT(mesh->triangleCount(), 0u);
  }
  std::shared_ptr<Mesh> mesh;
};

TEST_P(GameMeshesTest, NormalsAreUnitLength) {
  for (const MeshVertex& v : mesh->vertices()) EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-4f);
}

TEST_P(GameMeshesTest, BoundsMatchTheShapeAndSitAtTheOrigin) {
  EXPECT_NEAR(glm::distance(mesh->bounds().center, GetParam().centre), 0.f, 1e-4f);
  for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(mesh->bounds().size[axis], GetParam().size[axis], 2e-3f) << axis;
}

TEST_P(GameMeshesTest, TrianglesFaceTheWayTheirNormalsPoint) {
  // Clockwise seen from outside: cross(b - a, c - a) agrees with the vertex normals.
  const auto& v = mesh->vertices();
  const auto& idx = mesh->indices();
  int wrong = 0;
  for (std::size_t t = 0; t < idx.size(); t += 3) {
    const MeshVertex &a = v[idx[t]], &b = v[idx[t + 1]], &c = v[idx[t + 2]];
    const Vector3 face = glm::cross(b.position - a.position, c.position - a.position);
    // A triangle without area has a zero cross product and counts as wrong too. Summing the three
    // normals gives the general direction where they differ across a curved part.
    if (glm::dot(face, a.normal + b.normal + c.normal) <= 0) ++wrong;
  }
  EXPECT_EQ(wrong, 0);
}

TEST_P(GameMeshesTest, ClosedMeshesHaveNoHolesOrFlippedTriangles) {
  if (!GetParam().closed) GTEST_SKIP() << "open by design";
  const auto edges = DirectedEdges(*mesh);
  int unmatched = 0;
  for (const auto& [edge, count] : edges) {
    auto reverse = edges.find({edge.second, edge.first});
    // A hole leaves an edge without its reverse. A flipped triangle runs along its neighbour's
    // edge in the same direction, so that edge is counted twice.
    if (count != 1 || reverse == edges.end() || reverse->second != 1) ++unmatched;
  }
  EXPECT_EQ(unmatched, 0);
}

TEST_P(GameMeshesTest, OutwardNormalsPointAwayFromTheCentre) {
  if (!GetParam().starShaped) GTEST_SKIP() << "has recesses or a hole";
  // Seen from a centre at the origin, an outward normal never points back, so its dot product with
  // the position is not negative; -1e-4 absorbs rounding. A mesh turned wholly inside out would
  // pass the winding and edge tests and be caught only here.
  for (const MeshVertex& v : mesh->vertices()) EXPECT_GE(glm::dot(v.normal, v.position), -1e-4f);
}

INSTANTIATE_TEST_SUITE_P(AllMeshes, GameMeshesTest, ::testing::ValuesIn(kMeshes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameMeshes, QuadFacesACameraLookingAlongZ) {
  art::RegisterGameMeshes();
  for (const MeshVertex& v : Mesh::Find("Quad")->vertices()) EXPECT_EQ(v.normal, Vector3(0, 0, -1));
}

TEST(GameMeshes, FullLineCubeHasRecessedPanelsThePlainCubeLacks) {
  art::RegisterGameMeshes();
  // The flat middle of the top face: flush on the plain cube, sunk below the surface on the full-line cube.
  auto lowestTopPoint = [](const Mesh& m) {
    // Starts above the top face at 0.5, so a mesh where no vertex matches returns 1 and fails
    // either expectation.
    float y = 1;
    // Only vertices well inside the outline that face straight up count, which leaves out the
    // rounded rim and the sloping walls of a recess.
    for (const MeshVertex& v : m.vertices())
      if (std::abs(v.position.x) < 0.45f && std::abs(v.position.z) < 0.45f && v.normal.y > 0.99f) y = std::min(y, v.position.y);
    return y;
  };
  EXPECT_NEAR(lowestTopPoint(*Mesh::Find("Cube")), 0.5f, 1e-5f);
  EXPECT_LT(lowestTopPoint(*Mesh::Find("CubeLine")), 0.47f);
}

TEST(GameMeshes, RepeatedBoxesStayWithinTheirTriangleBudgets) {
  // Drawn dozens of times a frame: a software renderer pays for every triangle, seen or not.
  art::RegisterGameMeshes();
  const std::pair<const char*, std::size_t> budgets[] = {{"Cube", 588}, {"CubeLine", 972}, {"CellTile", 90}};
  for (const auto& [name, most] : budgets) EXPECT_LE(Mesh::Find(name)->triangleCount(), most) << name;
}

TEST(GameMeshes, SunkCellTileKeepsEveryTriangleThatShowsAboveTheSurface) {
  art::RegisterGameMeshes();
  const Mesh& whole = *Mesh::Find("Board");
  const Mesh& sunk = *Mesh::Find("CellTile");
  auto trianglesReaching = [](const Mesh& m, float height) {
    int count = 0;
    for (std::size_t t = 0; t < m.indices().size(); t += 3) {
      float top = -1;
      for (int k = 0; k < 3; ++k) top = std::max(top, m.vertices()[m.indices()[t + k]].position.y);
      if (top >= height) ++count;
    }
    return count;
  };
  EXPECT_EQ(trianglesReaching(sunk, art::kCellTileCentreBelowSurface),
            trianglesReaching(whole, art::kCellTileCentreBelowSurface));
  EXPECT_EQ(trianglesReaching(sunk, -1), trianglesReaching(sunk, art::kCellTileCentreBelowSurface));
}

TEST(GameMeshes, RegisteringAgainKeepsTheSameMeshes) {
  art::RegisterGameMeshes();
  const auto cube = Mesh::Find("Cube");
  art::RegisterGameMeshes();
  // The same pointer, not merely an equal mesh: whoever already holds the cube shares it with
  // later lookups.
  EXPECT_EQ(Mesh::Find("Cube"), cube);
}

TEST(RoundedBox, ZeroBevelGivesAPlainBox) {
  const auto box = art::MakeRoundedBox("Box", {.size = {2, 1, 3}, .bevelRadius = 0});
  // Six faces of two triangles each make 12, so a zero radius must leave no bevel strips behind,
  // not even ones without area.
  EXPECT_EQ(box->triangleCount(), 12u);
  EXPECT_EQ(box->bounds().size, Vector3(2, 1, 3));
}

}  // namespace
}  // namespace sky
