#pragma once
#include <memory>
#include <string>

#include "platform/render/Mesh.h"

namespace sky::art {

// Round shapes centred at the origin with their axis along +y, smooth normals on curved surfaces and flat caps.
std::shared_ptr<Mesh> MakeSphere(const std::string& name, float radius, int slices, int stacks);
std::shared_ptr<Mesh> MakeCylinder(const std::string& name, float radius, float height, int slices);
std::shared_ptr<Mesh> MakeCone(const std::string& name, float radius, float height, int slices);
// Ring in the xz plane: majorRadius to the tube's centre line, minorRadius of the tube.
std::shared_ptr<Mesh> MakeTorus(const std::string& name, float majorRadius, float minorRadius, int rings, int sides);
// A single-sided square in the xy plane facing -z (towards a camera that looks along +z).
std::shared_ptr<Mesh> MakeQuad(const std::string& name, float size);

}  // namespace sky::art
