#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace sky {
class GameObject;
class Scene;
class Transform;
}  // namespace sky

namespace sky::art {

// The low-poly shapes a model made in code is put together from. Each is sized by its full extents: a box of size
// (1, 1, 1) is a unit cube; a cylinder, cone or pyramid stands along y, size.x and size.z its diameters; a torus or
// ring lies in the xz plane, size.x and size.z its outer diameters and size.y the thickness of its tube. A globe is a
// finer sphere, for large round surfaces.
enum class PartShape { Box, Cylinder, Octagon, Cone, Pyramid, Sphere, Torus, Ring, Globe };

struct ModelPart {
  PartShape shape = PartShape::Box;
  Vector3 centre{0};
  Vector3 size{1};
  Vector3 euler{0};  // degrees, applied about the part's centre
  std::uint32_t colour = 0xFFFFFF;  // 0xRRGGBB
};

using ModelParts = std::vector<ModelPart>;

// The meshes of the part shapes, registered once (Mesh::Find names "Part<Shape>").
void RegisterPartMeshes();

// Builds the parts as children of a new object named `name` under `parent`, each with its mesh and a material shared
// by every part of its colour. The new object's layer is given to every part.
GameObject* BuildModel(Scene& scene, Transform* parent, const std::string& name, const ModelParts& parts, int layer = 0);

// The box around the parts, ignoring their turns: centre and size in the model's own space.
Bounds ModelBounds(const ModelParts& parts);

}  // namespace sky::art
