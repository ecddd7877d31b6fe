/*
 * Checks ray casts, sphere overlaps and layer masks against small scenes whose answers can be
 * worked out by hand. Tests that query a scene create an Engine first, place boxes and spheres
 * through the helpers, and then query through static Physics functions. Most rays run straight
 * down from y = 10, so an expected distance is 10 minus the height of the surface that is met.
 * Trigger handling and layer names are static settings that outlive an Engine, so tests that
 * change them put them back.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

namespace sky {
namespace {

constexpr float kTol = 1e-4f;

// The position is the centre: a unit box at y = 3 has its top face at 3.5. The returned reference
// is to a component of the new object, so it must not be used after that object is freed.
BoxCollider& Box(std::string name, Vector3 position, Vector3 size = Vec3::one, int layer = 0) {
  GameObject* o = NewObject(std::move(name));
  o->layer = layer;
  o->transform().SetPosition(position);
  BoxCollider& box = o->AddComponent<BoxCollider>();
  box.size = size;
  return box;
}

SphereCollider& Sphere(std::string name, Vector3 position, float radius, int layer = 0) {
  GameObject* o = NewObject(std::move(name));
  o->layer = layer;
  o->transform().SetPosition(position);
  SphereCollider& sphere = o->AddComponent<SphereCollider>();
  sphere.radius = radius;
  return sphere;
}

void ExpectNear(Vector3 actual, Vector3 expected, float tol = kTol) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

// A top face at y = 3.5 is therefore met at distance 6.5.
const Ray kDown{{0, 10, 0}, {0, -1, 0}};

TEST(Raycast, ReturnsTheNearestHitAmongSeveral) {
  Engine engine;
  Box("low", {0, 0, 0});
  BoxCollider& high = Box("high", {0, 3, 0});  // enabled later than "low", nearer to the ray's origin
  Box("lower", {0, -3, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(kDown, hit));
  EXPECT_EQ(hit.collider, &high);
  EXPECT_EQ(hit.transform, &high.transform());
  EXPECT_NEAR(hit.distance, 6.5f, kTol);
  ExpectNear(hit.point, {0, 3.5f, 0});
  ExpectNear(hit.normal, Vec3::up);
}

TEST(Raycast, MaskSkipsOtherLayersAndKeepsTheNearestOfItsOwn) {
  Engine engine;
  Box("board", {0, 0, 0}, Vec3::one, 8);
  Box("cube above", {0, 3, 0}, Vec3::one, 9);
  BoxCollider& middle = Box("board top", {0, 1.5f, 0}, Vec3::one, 8);
  RaycastHit hit;
  // The layer 9 cube is nearest, with its top at 3.5, but the mask drops it before distances are
  // compared. Of the two layer 8 boxes, with tops at 2 and 0.5, the higher one wins.
  ASSERT_TRUE(Physics::Raycast(kDown, hit, Physics::Infinity, LayerMask::FromLayers({8})));
  EXPECT_EQ(hit.collider, &middle);
  EXPECT_FALSE(Physics::Raycast(kDown, hit, Physics::Infinity, LayerMask::FromLayers({3, 31})));
  EXPECT_TRUE(Physics::Raycast(kDown, hit, Physics::Infinity, LayerMask::FromLayers({9})));
  EXPECT_EQ(hit.collider->gameObject().name, "cube above");
}

TEST(Raycast, RayStartingInsideABoxHitsOnlyWhatLiesBeyond) {
  Engine engine;
  // Spans y = 9 to 11, so the ray starts inside it. Leaving through the lower face at distance 1
  // must not count as a hit.
  Box("around", {0, 10, 0}, {2, 2, 2});
  BoxCollider& behind = Box("behind", {0, 0, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(kDown, hit));
  EXPECT_EQ(hit.collider, &behind);
  EXPECT_NEAR(hit.distance, 9.5f, kTol);
  EXPECT_EQ(Physics::RaycastAll(kDown).size(), 1u);
}

TEST(Raycast, RayStartingInsideASphereHitsOnlyWhatLiesBeyond) {
  Engine engine;
  // Spans y = 7 to 13. An intersection that accepted the far root would report distance 3 here.
  Sphere("around", {0, 10, 0}, 3);
  SphereCollider& behind = Sphere("behind", {0, 0, 0}, 1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(kDown, hit));
  EXPECT_EQ(hit.collider, &behind);
  EXPECT_NEAR(hit.distance, 9, kTol);
}

TEST(Raycast, MaxDistanceAndDirectionLength) {
  Engine engine;
  Box("target", {0, 0, 0});
  RaycastHit hit;
  // The top face is exactly 9.5 away, and the limit is inclusive: 9.4 falls short and 9.5 reaches
  // it.
  EXPECT_FALSE(Physics::Raycast(kDown, hit, 9.4f));
  EXPECT_TRUE(Physics::Raycast(kDown, hit, 9.5f));
  EXPECT_TRUE(Physics::Raycast(Ray{{0, 10, 0}, {0, -5, 0}}, hit)) << "direction is normalised";
  // Distances are in world units, not multiples of the given direction; with a direction of length
  // 5 the latter would give 1.9.
  EXPECT_NEAR(hit.distance, 9.5f, kTol);
  EXPECT_FALSE(Physics::Raycast(Ray{{0, 10, 0}, {0, 0, 0}}, hit)) << "no direction, no hit";
  EXPECT_FALSE(Physics::Raycast(Ray{{0, 10, 0}, {0, 1, 0}}, hit)) << "the box is behind the ray";
}

// A box turned, scaled and offset: rays from several sides meet its oriented faces.
struct OrientedCase {
  // Becomes part of the test's name, so it must be unique in the list and hold just letters,
  // digits or underscores.
  const char* name;
  Vector3 euler;
  Vector3 scale;
  Vector3 origin;
  Vector3 direction;
  bool hits;
  // This and the normal are compared only when a hit is both expected and found; the cases that
  // miss carry placeholders.
  float distance;
  Vector3 normal;
};

class OrientedBox : public ::testing::TestWithParam<OrientedCase> {};

TEST_P(OrientedBox, RayMeetsTheTransformedFaces) {
  const OrientedCase& c = GetParam();
  Engine engine;
  BoxCollider& box = Box("box", {0, 0, 0});
  box.transform().SetEulerAngles(c.euler);
  box.transform().SetLocalScale(c.scale);
  RaycastHit hit;
  const bool hits = Physics::Raycast(Ray{c.origin, glm::normalize(c.direction)}, hit);
  EXPECT_EQ(hits, c.hits);
  // A mismatch has already been recorded above, and without a hit there is nothing meaningful to
  // compare.
  if (!hits || !c.hits) return;
  EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
  ExpectNear(hit.normal, c.normal, 1e-3f);
  // Ties the three results together: the point must lie on the ray at the expected distance.
  ExpectNear(hit.point, c.origin + glm::normalize(c.direction) * c.distance, 1e-3f);
}

// About 0.7071. It is also the sine and cosine of 45 degrees, which is why it serves as a
// component of the slanted normals below.
const float kHalfDiagonal = std::sqrt(2.f) / 2;  // a unit square turned 45 degrees reaches this far

INSTANTIATE_TEST_SUITE_P(
    Boxes, OrientedBox,
    ::testing::Values(
        OrientedCase{"scaledTallHitFromAbove", {0, 0, 0}, {1, 4, 1}, {0, 10, 0}, {0, -1, 0}, true, 8, {0, 1, 0}},
        OrientedCase{"scaledWideHitFromSide", {0, 0, 0}, {6, 1, 1}, {10, 0, 0}, {-1, 0, 0}, true, 7, {1, 0, 0}},
        OrientedCase{"scaledWideMissedOutsideItsDepth", {0, 0, 0}, {6, 1, 1}, {10, 0, 0.6f}, {-1, 0, 0}, false, 0,
                     {}},
        OrientedCase{"turnedAboutYHitsTheSlantedFace", {0, 45, 0}, {1, 1, 1}, {10, 0, 0.2f}, {-1, 0, 0}, true,
                     10 - (kHalfDiagonal - 0.2f), {kHalfDiagonal, 0, kHalfDiagonal}},
        OrientedCase{"turnedIsHitWhereTheUnturnedIsMissed", {0, 45, 0}, {1, 1, 1}, {0.6f, 0, -10}, {0, 0, 1}, true,
                     10 - (kHalfDiagonal - 0.6f), {kHalfDiagonal, 0, -kHalfDiagonal}},
        OrientedCase{"turnedIsMissedPastItsCutCorner", {0, 45, 0}, {1, 1, 1}, {10.45f, 0, -9.55f}, {-1, 0, 1}, false,
                     0, {}},
        OrientedCase{"turnedAndScaledTilted", {0, 0, 90}, {4, 1, 1}, {0, 10, 0}, {0, -1, 0}, true, 8, {0, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The radius is 0.5 * 4 = 2, taken from the z scale, while the centre offset scales per axis. The
// sphere stays round: from above its top is at y = 4, distance 6, and from the side its surface is
// at x = -2, distance 8.
TEST(Raycast, SpheresScaleByTheirLargestAxis) {
  Engine engine;
  SphereCollider& sphere = Sphere("ball", {0, 0, 0}, 0.5f);
  sphere.center = {0, 1, 0};
  sphere.transform().SetLocalScale({1, 2, 4});  // centre goes to y = 2, radius to 2
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(kDown, hit));
  EXPECT_NEAR(hit.distance, 6, kTol);
  ExpectNear(hit.normal, Vec3::up);
  ASSERT_TRUE(Physics::Raycast(Ray{{-10, 2, 0}, {1, 0, 0}}, hit));
  EXPECT_NEAR(hit.distance, 8, kTol);
  ExpectNear(hit.normal, Vec3::left);
}

TEST(Raycast, IgnoresDisabledCollidersAndInactiveObjects) {
  Engine engine;
  BoxCollider& disabled = Box("disabled", {0, 3, 0});
  BoxCollider& inactive = Box("inactive", {0, 1.5f, 0});
  GameObject* parent = NewObject("parent");
  // Neither switched off itself nor moved out of the ray; it drops out purely because its parent
  // becomes inactive.
  BoxCollider& child = Box("child of inactive", {0, 0, 0});
  child.transform().SetParent(&parent->transform());
  // The lowest box, so any collider wrongly left in the query would be nearer and win.
  BoxCollider& floor = Box("floor", {0, -3, 0});
  disabled.SetEnabled(false);
  inactive.gameObject().SetActive(false);
  parent->SetActive(false);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(kDown, hit));
  EXPECT_EQ(hit.collider, &floor);

  parent->SetActive(true);
  // The disabled and the inactive box still lie above the child, so this also shows that they stay
  // ignored.
  ASSERT_TRUE(Physics::Raycast(kDown, hit));
  EXPECT_EQ(hit.collider, &child) << "reactivated objects count again";
}

TEST(Raycast, ADestroyedColliderGoesWhenItsObjectIsFreed) {
  Engine engine;
  BoxCollider& top = Box("top", {0, 3, 0});
  Box("bottom", {0, 0, 0});
  Destroy(&top.gameObject());
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(kDown, hit));
  EXPECT_EQ(hit.collider->gameObject().name, "top") << "still there until the end of the frame";
  // Destroy() merely marks the object; running a frame carries it out and takes the collider out
  // of later queries.
  engine.Frame(0.016);
  ASSERT_TRUE(Physics::Raycast(kDown, hit));
  EXPECT_EQ(hit.collider->gameObject().name, "bottom");
}

TEST(Raycast, TriggersAreHitUnlessQueriesSkipThem) {
  Engine engine;
  Box("trigger", {0, 3, 0}).isTrigger = true;
  Box("solid", {0, 0, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(kDown, hit));
  EXPECT_EQ(hit.collider->gameObject().name, "trigger");
  Physics::queriesHitTriggers = false;
  ASSERT_TRUE(Physics::Raycast(kDown, hit));
  // The setting is static and shared by the whole test program, so later tests need the initial
  // value back.
  Physics::queriesHitTriggers = true;
  EXPECT_EQ(hit.collider->gameObject().name, "solid");
}

TEST(Raycast, BoxScaledToNothingIsNotHit) {
  Engine engine;
  // With no extent left the box is a single point at the origin. The ray passes exactly through it
  // and still reports nothing, while the overlap query finds it at distance 0.
  Box("shrunk", {0, 0, 0}).transform().SetLocalScale(Vec3::zero);
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(kDown, hit));
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.1f).size() == 1u) << "a point still lies within a sphere";
}

// The boxes are created out of order, so the sequence must come from sorting by distance: 6.5 for
// b, 9.5 for c and 12.5 for a.
TEST(RaycastAll, ListsEveryHitNearestFirst) {
  Engine engine;
  Box("a", {0, -3, 0});
  Box("b", {0, 3, 0});
  Box("c", {0, 0, 0});
  std::vector<RaycastHit> hits = Physics::RaycastAll(kDown);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider->gameObject().name, "b");
  EXPECT_EQ(hits[1].collider->gameObject().name, "c");
  EXPECT_EQ(hits[2].collider->gameObject().name, "a");
}

// Keeps the order of the query's result, so comparing names checks the order as well.
std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
  std::vector<std::string> names;
  for (Collider* c : colliders) names.push_back(c->gameObject().name);
  return names;
}

TEST(OverlapSphere, FindsShapesThatTouchTheSphere) {
  Engine engine;
  Box("touching box", {2, 0, 0});            // near face at x = 1.5
  Box("far box", {2.6f, 0, 0});              // near face at x = 2.1
  Sphere("touching ball", {0, 3.9f, 0}, 2);  // surface at y = 1.9
  Sphere("far ball", {0, -4.1f, 0}, 2);      // surface at y = -2.1
  BoxCollider& turned = Box("turned box", {0, 0, 2.5f});
  turned.transform().SetEulerAngles({0, 45, 0});  // its corner reaches z = 2.5 - 0.707
  Box("other layer", {0, 0, 0}, Vec3::one, 5);
  // The inverted mask takes in each layer but 5, which leaves out the box around the origin. The
  // expected names are in order of creation, not of distance: the turned box, at about 1.79, is
  // nearer than the ball at 1.9 yet comes after it.
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 2, ~LayerMask::FromLayers({5}).value)),
            (std::vector<std::string>{"touching box", "touching ball", "turned box"}));
  // Without a mask layer 5 takes part again. The sphere fits inside the box and so needs no
  // contact with an edge to count.
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 0.5f)), (std::vector<std::string>{"other layer"}))
      << "a sphere inside a box overlaps it";
}

TEST(LayerMask, NamesAndBits) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
  EXPECT_EQ(LayerMask::NameToLayer("no such layer"), -1);
  EXPECT_EQ(LayerMask::NameToLayer(""), -1) << "unnamed layers are not found by an empty name";
  LayerMask::SetLayerName(9, "Board");
  EXPECT_EQ(LayerMask::NameToLayer("Board"), 9);
  EXPECT_EQ(LayerMask::LayerToName(9), "Board");
  // An unknown name adds no bit and does not spoil the rest of the mask.
  EXPECT_EQ(LayerMask::GetMask({"Default", "Board", "missing"}).value, (1u << 0) | (1u << 9));
  // Layers outside 0 to 31 are skipped; shifting a 32-bit value by 32 or by -1 would be undefined.
  EXPECT_EQ(LayerMask::FromLayers({31, 32, -1}).value, 1u << 31);
  EXPECT_TRUE(LayerMask(LayerMask::All).Contains(31));
  EXPECT_FALSE(LayerMask(LayerMask::All).Contains(32));
  // The name table is static, so the name is taken out again for other tests.
  LayerMask::SetLayerName(9, "");
}

}  // namespace
}  // namespace sky
