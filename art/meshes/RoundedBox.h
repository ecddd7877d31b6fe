#pragma once
#include <limits>
#include <memory>
#include <string>

#include "platform/render/Mesh.h"

namespace sky::art {

// A box centred at the origin with rounded edges and corners, optionally with a recessed square panel
// in the middle of every face.
struct RoundedBoxShape {
  Vector3 size{1, 1, 1};
  float bevelRadius = 0.08f;  // clamped to half the smallest side
  int bevelSegments = 3;      // steps across each rounded edge, per face
  float panelInset = 0;       // 0: no panel; else the panel's border width from the flat face's edge
  float panelDepth = 0.03f;   // how far the panel floor sits below the face
  float panelWall = 0.02f;    // width of the slanted wall down to the panel floor
  // Height (from the centre) of an opaque surface the box always stands sunk into, seen from above only:
  // triangles wholly below it are left out, so the mesh is open there.
  float sunkInto = -std::numeric_limits<float>::infinity();
};

std::shared_ptr<Mesh> MakeRoundedBox(const std::string& name, const RoundedBoxShape& shape);

}  // namespace sky::art
