#include "art/meshes/RoundedBox.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/meshes/MeshBuilder.h"

namespace sky::art {
namespace {

// Grid coordinates across one face axis from -half to +half: evenly spaced angles over each rounded
// edge, plus the panel's rim lines in the flat middle.
std::vector<float> AxisSteps(float half, float radius, int segments, const RoundedBoxShape& shape, float flatHalf) {
  std::vector<float> right;
  const float inner = half - radius;
  if (shape.panelInset > 0) {
    const float rim = flatHalf - shape.panelInset;
    const float floor = rim - shape.panelWall;
    // A panel too large to leave a floor adds no lines, and Point then marks nothing as recessed.
    if (floor > 0) right.insert(right.end(), {floor, rim});
  }
  for (int k = 0; k <= segments; ++k) {
    // The tangent gives normals at equal angles. With half 0.5, radius 0.08 and 3 segments the
    // lines fall at 0.42, 0.4414, 0.4662 and 0.5.
    const float angle = (Mathf::PI / 4) * static_cast<float>(k) / static_cast<float>(segments);
    right.push_back(inner + radius * std::tan(angle));
  }
  std::vector<float> steps;
  for (auto it = right.rbegin(); it != right.rend(); ++it) steps.push_back(-*it);
  for (float s : right) steps.push_back(s);
  // A radius of 0 puts all the edge lines in one place, and a radius equal to half makes the two
  // inner lines meet at 0. Dropping the doubles avoids cells without width.
  steps.erase(std::unique(steps.begin(), steps.end(), [](float a, float b) { return std::abs(a - b) < 1e-6f; }),
              steps.end());
  return steps;
}

struct Face {
  int normalAxis, uAxis, vAxis;
  float sign;
};

class RoundedBoxBuilder {
 public:
  explicit RoundedBoxBuilder(const RoundedBoxShape& shape) : shape_(shape), half_(shape.size * 0.5f) {
    // A larger radius would make inner_ negative and turn the limits of the clamp in Point upside
    // down.
    radius_ = std::clamp(shape.bevelRadius, 0.f, std::min({half_.x, half_.y, half_.z}));
    segments_ = std::max(1, shape.bevelSegments);
    inner_ = half_ - Vector3(radius_);
  }

  std::shared_ptr<Mesh> Build(const std::string& name) {
    // {0, 2, 1, -1} is the -x face, with u along z and v along y.
    constexpr Face faces[] = {{0, 2, 1, 1}, {0, 2, 1, -1}, {1, 0, 2, 1}, {1, 0, 2, -1}, {2, 0, 1, 1}, {2, 0, 1, -1}};
    for (const Face& f : faces) AddFace(f);
    return builder_.Build(name);
  }

 private:
  struct GridPoint {
    Vector3 position, normal;
    Vector2 uv;
    bool flat;      // on the flat part of the face (not on a rounded edge)
    bool recessed;  // on the panel floor
  };

  GridPoint Point(const Face& f, float u, float v) const {
    Vector3 p{0};
    p[f.normalAxis] = f.sign * half_[f.normalAxis];
    p[f.uAxis] = u;
    p[f.vAxis] = v;
    // core is the nearest point of the inner box, and the surface lies radius_ away from it. In a
    // unit box with radius 0.08, the point (0.5, 0.4662, 0) has core (0.42, 0.42, 0), a normal
    // leaning 30 degrees, and ends at about (0.489, 0.46, 0).
    const Vector3 core = glm::clamp(p, -inner_, inner_);
    Vector3 out = p - core;
    Vector3 faceNormal{0};
    faceNormal[f.normalAxis] = f.sign;
    const bool flat = std::abs(u) <= inner_[f.uAxis] + 1e-6f && std::abs(v) <= inner_[f.vAxis] + 1e-6f;
    const Vector3 normal = flat || glm::length(out) < 1e-7f ? faceNormal : glm::normalize(out);
    GridPoint g{flat ? p : core + normal * radius_, normal,
                {(u + half_[f.uAxis]) / (2 * half_[f.uAxis]), (v + half_[f.vAxis]) / (2 * half_[f.vAxis])}, flat, false};
    if (shape_.panelInset > 0) {
      // This must agree with the floor line in AxisSteps, or no grid line would mark the floor's
      // edge.
      const float floorU = inner_[f.uAxis] - shape_.panelInset - shape_.panelWall;
      const float floorV = inner_[f.vAxis] - shape_.panelInset - shape_.panelWall;
      g.recessed = std::abs(u) <= floorU + 1e-6f && std::abs(v) <= floorV + 1e-6f;
      // Only floor points sink, so the cells between floor and rim become the slanted wall.
      if (g.recessed) g.position -= faceNormal * shape_.panelDepth;
    }
    return g;
  }

  void AddFace(const Face& f) {
    const auto us = AxisSteps(half_[f.uAxis], radius_, segments_, shape_, inner_[f.uAxis]);
    const auto vs = AxisSteps(half_[f.vAxis], radius_, segments_, shape_, inner_[f.vAxis]);
    std::vector<GridPoint> grid;
    std::vector<std::uint32_t> ids;
    for (float v : vs)
      for (float u : us) {
        grid.push_back(Point(f, u, v));
        ids.push_back(builder_.AddVertex(grid.back().position, grid.back().normal, grid.back().uv));
      }
    Vector3 faceNormal{0};
    faceNormal[f.normalAxis] = f.sign;
    const std::size_t row = us.size();
    const FlatSpan flatU = FlatRange(us, inner_[f.uAxis]), flatV = FlatRange(vs, inner_[f.vAxis]);
    auto id = [&](std::size_t i, std::size_t j) { return ids[j * row + i]; };
    for (std::size_t j = 0; j + 1 < vs.size(); ++j)
      for (std::size_t i = 0; i + 1 < row; ++i) {
        const bool inFlatU = flatU.Holds(i), inFlatV = flatV.Holds(j);
        if (inFlatU && !inFlatV && flatU.Cells() > 1) {  // a rounded edge along v: one strip per row
          if (i == flatU.first) AddEdgeStrip(flatU, j, flatV, [&](std::size_t a, std::size_t b) { return id(a, b); });
          continue;
        }
        if (inFlatV && !inFlatU && flatV.Cells() > 1) {  // a rounded edge along u: one strip per column
          if (j == flatV.first) AddEdgeStrip(flatV, i, flatU, [&](std::size_t a, std::size_t b) { return id(b, a); });
          continue;
        }
        const std::size_t a = j * row + i, b = a + 1, c = a + row + 1, d = a + row;
        const bool panelCell = shape_.panelInset > 0 && grid[a].flat && grid[b].flat && grid[c].flat && grid[d].flat;
        if (panelCell) {  // hard edges around the panel: each triangle keeps its own normal
          Facet(grid[a], grid[b], grid[c], faceNormal);
          Facet(grid[a], grid[c], grid[d], faceNormal);
        } else {
          Quad(ids[a], ids[b], ids[c], ids[d]);
        }
      }
  }

  // The grid lines [first, last] of one face axis that lie on the flat part of the face.
  struct FlatSpan {
    std::size_t first = 0, last = 0;
    bool Holds(std::size_t cell) const { return cell >= first && cell < last; }
    std::size_t Cells() const { return last - first; }
  };

  static FlatSpan FlatRange(const std::vector<float>& steps, float inner) {
    FlatSpan span{steps.size(), 0};
    for (std::size_t k = 0; k < steps.size(); ++k)
      if (std::abs(steps[k]) <= inner + 1e-6f) span = {std::min(span.first, k), std::max(span.last, k)};
    return span;
  }

  // One row of a rounded edge across the flat span. Along the edge the surface is straight and its normal
  // and uv change linearly, so the panel's grid lines add nothing there: the row is drawn as one flat
  // polygon. Its side next to the flat face keeps every grid point the panel's facets end on (no
  // T-junctions); the side towards the next row has only the two ends.
  template <typename IdAt>
  void AddEdgeStrip(const FlatSpan& along, std::size_t cellAcross, const FlatSpan& flatAcross, IdAt idAt) {
    std::size_t fineLine = cellAcross, coarseLine = cellAcross + 1;
    if (cellAcross + 1 == flatAcross.first) std::swap(fineLine, coarseLine);
    const bool bordersFlat = cellAcross + 1 == flatAcross.first || cellAcross == flatAcross.last;
    const std::uint32_t start = idAt(along.first, coarseLine), end = idAt(along.last, coarseLine);
    if (!bordersFlat) {
      Quad(start, idAt(along.first, fineLine), idAt(along.last, fineLine), end);
      return;
    }
    for (std::size_t k = along.first; k < along.last; ++k)
      Triangle(start, idAt(k, fineLine), idAt(k + 1, fineLine));
    Triangle(start, idAt(along.last, fineLine), end);
  }

  // Triangles wholly under the surface the box is sunk into are left out: that surface hides them.
  bool Buried(Vector3 a, Vector3 b, Vector3 c) const { return std::max({a.y, b.y, c.y}) < shape_.sunkInto; }

  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const auto& v = builder_.vertices();
    if (!Buried(v[a].position, v[b].position, v[c].position)) builder_.AddTriangle(a, b, c);
  }

  void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

  void Facet(const GridPoint& a, const GridPoint& b, const GridPoint& c, Vector3 outward) {
    if (!Buried(a.position, b.position, c.position))
      builder_.AddFacet(a.position, b.position, c.position, outward, a.uv, b.uv, c.uv);
  }

  RoundedBoxShape shape_;
  Vector3 half_;
  float radius_;
  int segments_;
  Vector3 inner_;
  MeshBuilder builder_;
};

}  // namespace

std::shared_ptr<Mesh> MakeRoundedBox(const std::string& name, const RoundedBoxShape& shape) {
  return RoundedBoxBuilder(shape).Build(name);
}

}  // namespace sky::art
