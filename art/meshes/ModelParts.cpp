/*
 * Turns a list of parts into scene objects. BuildModel first makes sure the shared meshes exist,
 * then gives each part a child object whose position, turn and scale fit a mesh of unit size to
 * it. Meshes and materials are found again by name, so the parts of a model add objects but seldom
 * new resources. ModelBounds reads the list alone and needs no scene.
 */
#include "art/meshes/ModelParts.h"

#include <cstdio>

#include "art/meshes/Primitives.h"
#include "art/meshes/RoundedBox.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace sky::art {
namespace {

// Each shape's mesh, and the scale that turns its own size into a part of size (1, 1, 1).
struct ShapeMesh {
  const char* name;
  Vector3 unitScale;
  float yaw;  // turn about y that puts the mesh square to the axes
};

constexpr float kTorusTube = 0.2f;  // the registered torus: 0.4 to the tube's centre, tube radius 0.1
constexpr float kRingTube = 0.06f;

ShapeMesh MeshOf(PartShape shape) {
  switch (shape) {
    case PartShape::Box: return {"PartBox", {1, 1, 1}, 0};
    case PartShape::Cylinder: return {"PartCylinder", {1, 1, 1}, 0};
    // Corner 0 of the octagon lies on the x axis, so half of its 45 degree step brings flat sides
    // to face x and z. Across those flats it measures about 0.92 of the part's size.
    case PartShape::Octagon: return {"PartOctagon", {1, 1, 1}, 22.5f};
    case PartShape::Cone: return {"PartCone", {1, 1, 1}, 0};
    case PartShape::Pyramid: return {"PartPyramid", {1, 1, 1}, 45};
    case PartShape::Sphere: return {"PartSphere", {1, 1, 1}, 0};
    // The mesh's tube is 0.2 thick, so y is scaled by 5: a part with size.y = 0.09 gets 0.09 * 5 *
    // 0.2 = 0.09.
    case PartShape::Torus: return {"PartTorus", {1, 1 / kTorusTube, 1}, 0};
    case PartShape::Ring: return {"PartRing", {1, 1 / kRingTube, 1}, 0};
    case PartShape::Globe: return {"PartGlobe", {1, 1, 1}, 0};
  }
  return {"PartBox", {1, 1, 1}, 0};
}

std::shared_ptr<Material> PartMaterial(std::uint32_t colour) {
  char name[32];
  // Only the low 24 bits name the material, so colours that differ above them share one.
  std::snprintf(name, sizeof name, "Part#%06X", static_cast<unsigned>(colour & 0xFFFFFF));
  if (auto known = Material::Find(name)) return known;
  const Color c(static_cast<float>((colour >> 16) & 0xFF) / 255.f, static_cast<float>((colour >> 8) & 0xFF) / 255.f,
                static_cast<float>(colour & 0xFF) / 255.f, 1);
  return Material::Register(std::make_shared<Material>(name, c));
}

}  // namespace

void RegisterPartMeshes() {
  // PartBox stands for the whole set: once it is found, the other meshes count as registered too.
  if (Mesh::Find("PartBox")) return;
  Mesh::Register(MakeRoundedBox("PartBox", {.size = {1, 1, 1}, .bevelRadius = 0.015f, .bevelSegments = 1}));
  Mesh::Register(MakeCylinder("PartCylinder", 0.5f, 1, 14));
  Mesh::Register(MakeCylinder("PartOctagon", 0.5f, 1, 8));
  Mesh::Register(MakeCone("PartCone", 0.5f, 1, 14));
  // Four sides whose corners lie on the unit square once turned by 45 degrees.
  Mesh::Register(MakeCone("PartPyramid", 0.70710678f, 1, 4));
  Mesh::Register(MakeSphere("PartSphere", 0.5f, 14, 9));
  Mesh::Register(MakeSphere("PartGlobe", 0.5f, 40, 22));
  Mesh::Register(MakeTorus("PartTorus", 0.4f, kTorusTube / 2, 18, 8));
  // 0.47 to the tube's centre plus 0.03 of tube makes the outer radius 0.5.
  Mesh::Register(MakeTorus("PartRing", 0.5f - kRingTube / 2, kRingTube / 2, 40, 6));
}

GameObject* BuildModel(Scene& scene, Transform* parent, const std::string& name, const ModelParts& parts, int layer) {
  RegisterPartMeshes();
  GameObject* root = scene.CreateObject(name, parent);
  root->layer = layer;
  for (const ModelPart& part : parts) {
    const ShapeMesh mesh = MeshOf(part.shape);
    GameObject* piece = scene.CreateObject("Part", &root->transform());
    piece->layer = layer;
    piece->transform().SetLocalPosition(part.centre);
    // The right-hand turn acts first: the mesh is squared to the axes before the part's own turn.
    piece->transform().SetLocalRotation(Euler(part.euler) * Euler(0, mesh.yaw, 0));
    piece->transform().SetLocalScale(part.size * mesh.unitScale);
    piece->AddComponent<MeshFilter>(Mesh::Find(mesh.name));
    piece->AddComponent<MeshRenderer>(PartMaterial(part.colour));
  }
  return root;
}

Bounds ModelBounds(const ModelParts& parts) {
  if (parts.empty()) return {};
  // Starting from the first part keeps the origin out of the box unless a part reaches it.
  Bounds bounds{parts.front().centre, parts.front().size};
  for (const ModelPart& part : parts) bounds.Encapsulate({part.centre, part.size});
  return bounds;
}

}  // namespace sky::art
