#pragma once

namespace sky::art {

// Makes the game's meshes and registers them by name (Mesh::Find): "Cube", "CubeLine" (a cube of a full
// line: deeper bevel and inset panels), "Board" (one board cell tile), "Marker" (the flat placement preview),
// "FloorBlock" (the box under the board), "Sphere", "Cylinder", "Cone", "Torus", "Quad".
// Safe to call more than once; later calls do nothing.
void RegisterGameMeshes();

}  // namespace sky::art
