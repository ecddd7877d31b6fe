#include "art/scenery/SphereMap.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "art/meshes/GameMeshes.h"
#include "art/meshes/Primitives.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OccludingSphere.h"

namespace sky::art {
namespace {

constexpr float kSphereFullTurn = 6.2831853f;

// A small generator of its own, so the scenery never draws from (and shifts) the game's random numbers.
class SphereSceneryRandom {
 public:
  // The shifts and xors below would keep a zero state at zero for good, so a zero seed is swapped
  // for a fixed non-zero one.
  explicit SphereSceneryRandom(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  float Value() {  // [0, 1)
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The 24 bits left fit a float exactly, so the largest result is 16777215 / 16777216 and
    // rounding never gives 1.
    return static_cast<float>(state_ >> 8) / 16777216.f;
  }
  float Range(float low, float high) { return low + (high - low) * Value(); }

 private:
  std::uint32_t state_;
};

std::shared_ptr<Material> SceneryMaterial(const std::string& name, Color colour) {
  // The colour counts only when the name is new; a name already registered gives back the existing
  // material whatever colour is passed.
  if (auto known = Material::Find(name)) return known;
  return Material::Register(std::make_shared<Material>(name, colour));
}

std::shared_ptr<Mesh> SphereGroundMesh() {
  if (auto known = Mesh::Find("SphereMap")) return known;
  return Mesh::Register(MakeSphere("SphereMap", 0.5f, 72, 36));
}

// A part of one piece of scenery: a mesh placed in the piece's own frame (y up from the ground).
GameObject* SceneryPart(Scene& scene, Transform& piece, const char* mesh, const std::shared_ptr<Material>& material,
                 Vector3 position, Vector3 scale, Quaternion rotation = IdentityRotation()) {
  GameObject* part = scene.CreateObject(mesh, &piece);
  part->transform().SetLocalPosition(position);
  part->transform().SetLocalRotation(rotation);
  part->transform().SetLocalScale(scale);
  part->AddComponent<MeshFilter>(Mesh::Find(mesh));
  part->AddComponent<MeshRenderer>(material);
  return part;
}

struct SceneryPlacement {
  float across;  // x, the distance from the strip's centre line
  float around;  // radians about the x axis
};

// A piece of scenery standing upright on the sphere at a placement, turned about its own up by yaw.
Transform& StandOnSphere(Scene& scene, Transform& sphere, float radius, const char* name, SceneryPlacement at, float yaw) {
  GameObject* piece = scene.CreateObject(name, &sphere);
  // Cutting the sphere at this x gives a circle of this radius: a radius of 60 with across 34
  // gives sqrt(3600 - 1156), about 49.4. The max keeps the root real when across exceeds the
  // radius.
  const float ring = std::sqrt(std::max(radius * radius - at.across * at.across, 0.f));
  const Vector3 position(at.across, ring * std::cos(at.around), ring * std::sin(at.around));
  const Vector3 up = glm::normalize(position);
  const Vector3 axis = glm::cross(Vector3(0, 1, 0), up);
  // Rounding can push the dot product just past 1, where acos gives NaN, hence the clamp. The
  // factor turns radians into the degrees that AngleAxis takes.
  const float tilt = std::acos(std::clamp(glm::dot(Vector3(0, 1, 0), up), -1.f, 1.f)) * 57.29578f;
  // At the very top of the sphere, up equals y and the cross product vanishes; it could not be
  // normalised, so no lean is applied.
  const Quaternion lean = glm::length(axis) > 1e-5f ? AngleAxis(tilt, glm::normalize(axis)) : IdentityRotation();
  piece->transform().SetLocalPosition(position);
  // Yaw acts first, about the piece's own y, and the lean then tips the result. Swapped, the yaw
  // would swing the leaned piece off the surface normal.
  piece->transform().SetLocalRotation(lean * AngleAxis(yaw, Vector3(0, 1, 0)));
  return piece->transform();
}

// How far the largest piece of each kind spreads from its centre, whichever way it is turned: half the diagonal of
// its footprint (a field of 7 by 6, a pond of 6 by 4.5, a house of 3 by 2.2, ...).
constexpr float kFieldReach = 4.61f;
constexpr float kPondReach = 3.75f;
constexpr float kPineReach = 1.3f;
constexpr float kTreeReach = 1.55f;
constexpr float kHouseReach = 1.9f;
constexpr float kRockReach = 1.45f;
constexpr float kSheepReach = 0.7f;

class SceneryMaker {
 public:
  SceneryMaker(Scene& scene, Transform& sphere, const SphereMapLook& look)
      : scene_(scene), sphere_(sphere), look_(look), s_(look.scenery), random_(look.scenery.seed) {}

  void MakeAll() {
    Repeat(s_.fields, kFieldReach, [this](Transform& t) { Field(t); }, "Field");
    Repeat(s_.ponds, kPondReach, [this](Transform& t) { Pond(t); }, "Pond");
    Repeat(s_.pines, kPineReach, [this](Transform& t) { Pine(t); }, "Pine");
    Repeat(s_.roundTrees, kTreeReach, [this](Transform& t) { RoundTree(t); }, "Tree");
    Repeat(s_.houses, kHouseReach, [this](Transform& t) { House(t); }, "House");
    Repeat(s_.rocks, kRockReach, [this](Transform& t) { Rock(t); }, "Rock");
    Repeat(s_.sheep, kSheepReach, [this](Transform& t) { Sheep(t); }, "Sheep");
  }

 private:
  template <class Make>
  void Repeat(int count, float reach, Make make, const char* name) {
    for (int i = 0; i < count; ++i)
      make(StandOnSphere(scene_, sphere_, look_.radius, name, Place(reach), random_.Range(0, 360)));
  }

  // Every piece stands beside the strip the tower rolls along, flat ones too, `reach` being how far a piece spreads
  // from its centre: the strip passes under the tray and in front of the camera, where a field or a pond would lie
  // behind the offered figures and cover the view.
  SceneryPlacement Place(float reach) {
    const float around = random_.Range(0, kSphereFullTurn);
    const float side = random_.Value() < 0.5f ? -1.f : 1.f;
    const float nearest = std::min(s_.pathHalfWidth + reach, s_.bandHalfWidth);
    return {side * random_.Range(nearest, s_.bandHalfWidth), around};
  }

  void Pine(Transform& t) {
    // One factor scales offsets and sizes alike, so trunk and foliage keep their proportions.
    const float size = random_.Range(0.8f, 1.5f);
    SceneryPart(scene_, t, "Cylinder", SceneryMaterial("SceneryTrunk", s_.trunk), {0, 0.5f * size, 0}, Vector3(0.35f, 0.5f, 0.35f) * size);
    SceneryPart(scene_, t, "Cone", SceneryMaterial("SceneryPine", s_.pine), {0, 2.1f * size, 0}, Vector3(1.7f, 2.6f, 1.7f) * size);
    SceneryPart(scene_, t, "Cone", SceneryMaterial("SceneryPine", s_.pine), {0, 3.2f * size, 0}, Vector3(1.2f, 1.8f, 1.2f) * size);
  }
  void RoundTree(Transform& t) {
    const float size = random_.Range(0.8f, 1.4f);
    SceneryPart(scene_, t, "Cylinder", SceneryMaterial("SceneryTrunk", s_.trunk), {0, 0.7f * size, 0}, Vector3(0.3f, 0.7f, 0.3f) * size);
    SceneryPart(scene_, t, "Sphere", SceneryMaterial("SceneryCrown", s_.crown), {0, 2.3f * size, 0}, Vector3(2.2f, 2.f, 2.2f) * size);
  }
  void House(Transform& t) {
    const float w = random_.Range(1.8f, 2.8f), d = random_.Range(1.6f, 2.2f), h = random_.Range(1.2f, 1.8f);
    SceneryPart(scene_, t, "Cube", SceneryMaterial("SceneryWall", s_.wall), {0, h / 2, 0}, {w, h, d});
    // A box stood on its edge makes the gable roof.
    SceneryPart(scene_, t, "Cube", SceneryMaterial("SceneryRoof", s_.roof), {0, h, 0}, {w * 1.08f, d * 0.74f, d * 0.74f},
         AngleAxis(45, Vector3(1, 0, 0)));
  }
  void Rock(Transform& t) {
    const float size = random_.Range(0.6f, 1.6f);
    SceneryPart(scene_, t, "Sphere", SceneryMaterial("SceneryRock", s_.rock), {0, 0.2f * size, 0}, Vector3(1.4f, 0.8f, 1.1f) * size);
  }
  void Field(Transform& t) {
    // One draw picks name and colour together; they must stay paired, because the name decides
    // which material is found.
    const bool alt = random_.Value() < 0.5f;
    SceneryPart(scene_, t, "FloorBlock", SceneryMaterial(alt ? "SceneryFieldAlt" : "SceneryField", alt ? s_.fieldAlt : s_.field),
         {0, 0.02f, 0}, {random_.Range(3, 7), 0.08f, random_.Range(3, 6)});
  }
  void Pond(Transform& t) {
    const float size = random_.Range(1.5f, 3.f);
    SceneryPart(scene_, t, "Cylinder", SceneryMaterial("SceneryWater", s_.water), {0, 0.03f, 0}, {size * 2, 0.03f, size * 1.5f});
  }
  void Sheep(Transform& t) {
    SceneryPart(scene_, t, "Sphere", SceneryMaterial("SceneryWool", s_.wool), {0, 0.45f, 0}, {0.9f, 0.6f, 0.6f});
    // This sphere shares the rocks' material, so a new rock colour changes the sheep too.
    SceneryPart(scene_, t, "Sphere", SceneryMaterial("SceneryRock", s_.rock), {0.5f, 0.55f, 0}, {0.32f, 0.32f, 0.32f});
  }

  Scene& scene_;
  Transform& sphere_;
  // Held by reference, so the look must outlive the maker.
  const SphereMapLook& look_;
  const SceneryLook& s_;
  SphereSceneryRandom random_;
};

}  // namespace

GameObject* BuildSphereMap(Scene& scene, Vector3 centre, const SphereMapLook& look) {
  RegisterGameMeshes();
  GameObject* sphere = scene.CreateObject("SpheraMap");
  sphere->transform().SetPosition(centre);
  GameObject* ground = scene.CreateObject("Ground", &sphere->transform());
  ground->transform().SetLocalScale(Vector3(look.radius * 2));
  ground->AddComponent<MeshFilter>(SphereGroundMesh());
  ground->AddComponent<MeshRenderer>(SceneryMaterial("SphereGround", look.ground));
  // The scenery on the far side is not drawn; the ball inside the ground's facets hides it.
  ground->AddComponent<OccludingSphere>(0.49f);
  SceneryMaker(scene, sphere->transform(), look).MakeAll();
  return sphere;
}

}  // namespace sky::art
