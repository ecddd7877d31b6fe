#include "art/meshes/GameMeshes.h"

#include "art/meshes/Primitives.h"
#include "art/meshes/RoundedBox.h"
#include "platform/render/Mesh.h"

namespace sky::art {
namespace {

void RegisterBoxes() {
  Mesh::Register(MakeRoundedBox("Cube", {.size = {1, 1, 1}, .bevelRadius = 0.08f, .bevelSegments = 3}));
  Mesh::Register(MakeRoundedBox("CubeLine", {.size = {1, 1, 1},
                                             .bevelRadius = 0.14f,
                                             .bevelSegments = 3,
                                             .panelInset = 0.05f,
                                             .panelDepth = 0.04f,
                                             .panelWall = 0.03f}));
  // Board cell tile: 1 x 0.1 x 1, a lightly rounded slab.
  Mesh::Register(MakeRoundedBox("Board", {.size = {1, 0.1f, 1}, .bevelRadius = 0.03f, .bevelSegments = 2}));
  // A board cell: the same tile, less what the board's surface hides.
  Mesh::Register(MakeRoundedBox("CellTile", {.size = {1, 0.1f, 1}, .bevelRadius = 0.03f, .bevelSegments = 2,
                                             .sunkInto = kCellTileCentreBelowSurface}));
  // Placement preview: a thin rounded slab slightly smaller than a cell.
  Mesh::Register(MakeRoundedBox("Marker", {.size = {0.92f, 0.04f, 0.92f}, .bevelRadius = 0.02f, .bevelSegments = 1}));
  Mesh::Register(MakeRoundedBox("FloorBlock", {.size = {1, 1, 1}, .bevelRadius = 0.03f, .bevelSegments = 2}));
}

void RegisterPrimitives() {
  Mesh::Register(MakeSphere("Sphere", 0.5f, 32, 16));
  Mesh::Register(MakeCylinder("Cylinder", 0.5f, 2, 32));
  Mesh::Register(MakeCone("Cone", 0.5f, 1, 32));
  // 0.4 and 0.1 add up to an outer radius of 0.5, the same as the sphere's.
  Mesh::Register(MakeTorus("Torus", 0.4f, 0.1f, 32, 16));
  Mesh::Register(MakeQuad("Quad", 1));
}

}  // namespace

void RegisterGameMeshes() {
  // This one name stands for the whole set, so a mesh registered as "Cube" elsewhere beforehand
  // would keep all the others from being made.
  if (Mesh::Find("Cube")) return;
  RegisterBoxes();
  RegisterPrimitives();
}

}  // namespace sky::art
