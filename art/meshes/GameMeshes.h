#pragma once

namespace sky::art {

// How far a board cell's tile stands with its centre below the board's surface: "CellTile" draws only what
// shows above that surface.
inline constexpr float kCellTileCentreBelowSurface = 0.04f;

// Makes the game's meshes and registers them by name (Mesh::Find): "Cube", "CubeLine" (a cube of a full
// line: deeper bevel and inset panels), "Board" (one board cell tile), "CellTile" (a board cell's tile sunk
// into the board's surface: its top and upper edges only), "Marker" (the flat placement preview),
// "FloorBlock" (the box under the board), "Sphere", "Cylinder", "Cone", "Torus", "Quad".
// Safe to call more than once; later calls do nothing.
void RegisterGameMeshes();

}  // namespace sky::art
