#include "board/EnclosedCubes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "board/Board.h"
#include "platform/render/MeshRenderer.h"

namespace sky {
namespace {

constexpr float kTouching = 0.02f;  // how far apart two faces may be and still touch (world units)
constexpr float kBlockOverBoxGap = 0.03f;  // how high above the floor box the floor below's blocks may stand

// The cubes of one floor by cell: the box of each cube at rest on its cell, else none.
struct FloorBoxes {
  std::vector<std::optional<Bounds>> atRest;
  std::vector<MeshRenderer*> atRestRenderer;
};

bool DrawsOpaque(const MeshRenderer& renderer) {
  const Material* material = renderer.drawnMaterial();
  return renderer.isActiveAndEnabled() && material && !material->transparent && renderer.mesh() &&
         !renderer.mesh()->indices().empty();
}

bool Near(float a, float b) { return std::abs(a - b) <= kTouching; }

// The floor's cubes on their cells; a cube off its cell centre or smaller than a cell is moving and hides nothing.
FloorBoxes BoxesOf(const Board& board, const std::vector<PlacedCube>& floor) {
  const int side = board.countBlock;
  const auto cells = static_cast<std::size_t>(side * side);
  FloorBoxes boxes{std::vector<std::optional<Bounds>>(cells), std::vector<MeshRenderer*>(cells, nullptr)};
  const Board::CellCentres centres(board);
  for (const PlacedCube& placed : floor) {
    const Cube* cube = placed.cube.get();
    GameObject* object = placed.objectCube.get();
    MeshRenderer* renderer = object ? object->GetComponent<MeshRenderer>() : nullptr;
    if (!cube || !renderer) continue;
    const int column = cube->indexPos.x, row = cube->indexPos.y;
    if (!board.IsOnBoard(column, row) || !DrawsOpaque(*renderer)) continue;
    const Bounds box = renderer->bounds();
    const Vector3 centre = centres.Of(column, row);
    if (!Near(box.center.x, centre.x) || !Near(box.center.z, centre.z) || !Near(box.size.x, board.grid) ||
        !Near(box.size.z, board.grid))
      continue;
    const auto cell = static_cast<std::size_t>(row * side + column);
    boxes.atRest[cell] = box;
    boxes.atRestRenderer[cell] = renderer;
  }
  return boxes;
}

// Whether `other` stands against `box` on the same level, with the same height.
bool SameLevel(const Bounds& box, const Bounds& other) {
  return Near(box.min().y, other.min().y) && Near(box.max().y, other.max().y);
}

bool CoveredOnTop(const Bounds& box, const Bounds& above) { return Near(above.min().y, box.max().y); }

// Whether the camera sees the face of `box` whose outward normal is `normal` (an axis): it lies beyond the face's plane.
bool FacesCamera(const Bounds& box, Vector3 normal, Vector3 camera) {
  const Vector3 faceCentre = box.center + normal * (box.size * 0.5f);
  return glm::dot(camera - faceCentre, normal) > 0;
}

// The side of the cube facing the camera along one axis: +1 or -1, or 0 when the camera sees neither face.
int SideTowards(const Bounds& box, Vector3 axis, Vector3 camera) {
  if (FacesCamera(box, axis, camera)) return 1;
  if (FacesCamera(box, -axis, camera)) return -1;
  return 0;
}

// Whether every face, edge and corner of the cube turned towards the camera has a cube at rest against it: besides
// the cubes on the faces, those across the edges and the corner, since the bevels leave a groove open along an edge
// whose neighbour across it is missing.
// With `sidesOnly`, the cube's top and what stands over its edges are left out.
bool Enclosed(const Board& board, const std::vector<FloorBoxes>& floors, std::size_t level, int column, int row,
              Vector3 camera, bool sidesOnly = false) {
  const int side = board.countBlock;
  const Bounds& box = *floors[level].atRest[static_cast<std::size_t>(row * side + column)];
  const int towardsTop = SideTowards(box, Vector3(0, 1, 0), camera);
  if (towardsTop < 0) return false;  // seen from below: nothing lies under the lowest floor's cubes to hide them
  const int up = sidesOnly ? 0 : towardsTop;
  // Columns run along x and rows along z, as the board's cell centres do.
  const int dx = SideTowards(box, Vector3(1, 0, 0), camera);
  const int dz = SideTowards(box, Vector3(0, 0, 1), camera);
  for (int y = 0; y <= up; ++y)
    for (int x = 0; x <= std::abs(dx); ++x)
      for (int z = 0; z <= std::abs(dz); ++z) {
        if (x == 0 && y == 0 && z == 0) continue;
        const std::size_t onLevel = level + static_cast<std::size_t>(y);
        const int c = column + x * dx, r = row + z * dz;
        if (onLevel >= floors.size() || !board.IsOnBoard(c, r)) return false;
        const std::optional<Bounds>& other = floors[onLevel].atRest[static_cast<std::size_t>(r * side + c)];
        if (!other || !(y == 0 ? SameLevel(box, *other) : CoveredOnTop(box, *other))) return false;
      }
  return true;
}

bool Inside(const Bounds& inner, const Bounds& outer) {
  const Vector3 low = inner.min() - outer.min(), high = outer.max() - inner.max();
  return low.x >= 0 && low.y >= 0 && low.z >= 0 && high.x >= 0 && high.y >= 0 && high.z >= 0;
}

// Whether `piece` lies inside the floor box, or pokes out of its top only into the thin gap under the block standing
// at rest over it (the blocks of the floor below stand just above the box), well inside the block's outline and
// behind the blocks next to it on every side the camera sees (at the edge of the floor the gap is seen from aside).
bool Enclosed(const Bounds& piece, const Bounds& box, const std::optional<Bounds>& blockOver, bool blockSidesClosed) {
  if (Inside(piece, box)) return true;
  if (!blockOver || !blockSidesClosed || blockOver->min().y - box.max().y > kBlockOverBoxGap || piece.max().y > blockOver->max().y)
    return false;
  Bounds below = piece;  // the piece's bottom, inside the box
  below.size.y = 0;
  below.center.y = piece.min().y;
  Bounds outline = *blockOver;  // the block's outline, reaching down to the piece's bottom
  outline.size.y = blockOver->max().y - piece.min().y;
  outline.center.y = blockOver->max().y - outline.size.y * 0.5f;
  return Inside(below, box) && Inside(piece, outline);
}

// The floor box standing over the board's surface, when it is drawn opaque.
std::optional<Bounds> FloorBoxBounds(const Board& board) {
  GameObject* box = board.floorBlock.get();
  const MeshRenderer* renderer = box ? box->GetComponent<MeshRenderer>() : nullptr;
  if (!renderer || !DrawsOpaque(*renderer)) return std::nullopt;
  return renderer->bounds();
}

}  // namespace

void EnclosedCubes::Update(const Board& board, Vector3 cameraPosition) {
  if (Unchanged(board, cameraPosition)) return;
  Decide(board, cameraPosition);
}

// Compares the floors with what was seen, entry by entry, and keeps what is seen now. Entries are updated in place,
// so that a frame in which nothing changed copies no references.
bool EnclosedCubes::Unchanged(const Board& board, Vector3 cameraPosition) {
  bool same = decided_ && cameraPosition == seenFrom_;
  std::size_t index = 0;
  auto see = [&](GameObject* object) {
    if (index == seen_.size()) seen_.emplace_back();
    Seen& entry = seen_[index++];
    if (!object) {  // a cube gone from the scene still listed: nothing to see
      if (entry.object) same = false;
      entry.object = nullptr;
      return;
    }
    MeshRenderer* renderer = entry.object == object ? entry.renderer.get() : nullptr;
    if (!renderer || !same) {
      same = false;
      entry.object = object;
      renderer = object->GetComponent<MeshRenderer>();
      entry.renderer = renderer;
    }
    if (!renderer) return;
    const Matrix4& world = renderer->transform().localToWorldMatrix();
    const Material* material = renderer->drawnMaterial();
    const bool shown = renderer->isActiveAndEnabled();
    if (world != entry.world || material != entry.material || shown != entry.shown) same = false;
    entry.world = world;
    entry.material = material;
    entry.shown = shown;
  };
  for (const auto* floor : {&board.deletedFloor, &board.firstFloor, &board.secondFloor})
    for (const PlacedCube& placed : *floor) see(placed.objectCube.get());
  see(board.floorBlock.get());
  if (index != seen_.size()) same = false;
  seen_.resize(index);
  seenFrom_ = cameraPosition;
  decided_ = true;
  return same;
}

void EnclosedCubes::Decide(const Board& board, Vector3 cameraPosition) {
  for (const Ref<GameObject>& object : hidden_)
    if (GameObject* o = object.get())
      if (auto* renderer = o->GetComponent<MeshRenderer>()) renderer->hiddenFromView = false;
  hidden_.clear();
  const int side = board.countBlock;
  std::vector<FloorBoxes> floors;
  for (const auto* floor : {&board.deletedFloor, &board.firstFloor, &board.secondFloor})
    floors.push_back(BoxesOf(board, *floor));
  if (const std::optional<Bounds> box = FloorBoxBounds(board))
    for (const Ref<GameObject>& piece : board.surfacePieces) {
      MeshRenderer* renderer = piece ? piece->GetComponent<MeshRenderer>() : nullptr;
      if (!renderer) continue;
      const Bounds bounds = renderer->bounds();
      const IntPair cell = board.CellOf(bounds.center);
      std::optional<Bounds> blockOver;
      bool blockSidesClosed = false;
      if (board.IsOnBoard(cell.x, cell.y)) {
        blockOver = floors[0].atRest[static_cast<std::size_t>(cell.y * side + cell.x)];
        blockSidesClosed = blockOver && Enclosed(board, floors, 0, cell.x, cell.y, cameraPosition, /*sidesOnly=*/true);
      }
      if (!Enclosed(bounds, *box, blockOver, blockSidesClosed)) continue;
      renderer->hiddenFromView = true;
      hidden_.push_back(piece);
    }
  for (std::size_t level = 0; level < floors.size(); ++level) {
    for (int row = 0; row < side; ++row)
      for (int column = 0; column < side; ++column) {
        const auto cell = static_cast<std::size_t>(row * side + column);
        if (!floors[level].atRest[cell] || !Enclosed(board, floors, level, column, row, cameraPosition)) continue;
        MeshRenderer* renderer = floors[level].atRestRenderer[cell];
        renderer->hiddenFromView = true;
        hidden_.emplace_back(&renderer->gameObject());
      }
  }
}

}  // namespace sky
