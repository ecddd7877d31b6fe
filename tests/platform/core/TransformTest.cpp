/*
 * Checks how local placement and the parent chain combine into world position, rotation and
 * matrix, and how changing a parent affects both. The transforms belong to objects of an Engine
 * made in each test, and no frame is run: a change must show in the next read. The last tests
 * cover the conversion between Euler angles and quaternions, and rounding.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"

namespace sky {
namespace {

// Compares each component with an absolute tolerance. Angles in degrees are checked with a wider
// one than the default.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, WorldValuesComeFromTheParentChain) {
  Engine engine;
  Transform& parent = engine.CreateObject("p")->transform();
  parent.SetLocalPosition({10, 0, 0});
  parent.SetLocalRotation(Euler(0, 90, 0));
  parent.SetLocalScale({2, 2, 2});
  Transform& child = engine.CreateObject("c", &parent)->transform();
  child.SetLocalPosition({0, 0, 1});
  // A quarter turn about y takes +z to +x; scale 2 doubles the offset.
  ExpectNear(child.position(), {12, 0, 0});
  // Setting a world position solves for the local one: the offset from the parent is (0, 4, 0),
  // the turn about y leaves it alone, and dividing by scale 2 gives (0, 2, 0).
  child.SetPosition({10, 4, 0});
  ExpectNear(child.localPosition(), {0, 2, 0});
  ExpectNear(child.forward(), {1, 0, 0});
}

// World values are kept between reads: every change above a transform must reach it, however deep, and however
// recently it was read.
TEST(Transform, KeptWorldValuesFollowEveryChangeAboveThem) {
  // The lambdas capture nothing, so they convert to plain function pointers; what they change
  // comes in as arguments.
  struct Case {
    const char* change;
    void (*apply)(Transform& root, Transform& middle, Transform& leaf, Transform& other);
    Vector3 leafPosition;
  };
  // Each row starts with the leaf at (1, 1, 1): middle at (1, 1, 0) plus the leaf's own (0, 0, 1).
  // Moving root by 5 in x gives (6, 1, 1). Putting middle under other with its local values kept
  // gives (10, 0, 0) + (1, 1, 0) + (0, 0, 1) = (11, 1, 1).
  const Case cases[] = {
      {"root moved", [](Transform& r, Transform&, Transform&, Transform&) { r.SetLocalPosition({5, 0, 0}); }, {6, 1, 1}},
      {"root turned", [](Transform& r, Transform&, Transform&, Transform&) { r.SetLocalRotation(Euler(0, 90, 0)); },
       {1, 1, -1}},
      {"root scaled", [](Transform& r, Transform&, Transform&, Transform&) { r.SetLocalScale({2, 2, 2}); }, {2, 2, 2}},
      {"middle set in world", [](Transform&, Transform& m, Transform&, Transform&) { m.SetPosition({0, 3, 0}); },
       {0, 3, 1}},
      {"middle rotated", [](Transform&, Transform& m, Transform&, Transform&) { m.Rotate(Vector3(0, 1, 0), 180); },
       {1, 1, -1}},
      {"middle moved under another", [](Transform&, Transform& m, Transform&, Transform& o) { m.SetParent(&o, false); },
       {11, 1, 1}},
      {"leaf detached keeping its place", [](Transform&, Transform&, Transform& l, Transform&) { l.SetParent(nullptr); },
       {1, 1, 1}},
      {"leaf detached as local", [](Transform&, Transform&, Transform& l, Transform&) { l.SetParent(nullptr, false); },
       {0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    // A new engine for each row keeps one change from adding to the next.
    Engine engine;
    Transform& root = engine.CreateObject("root")->transform();
    Transform& middle = engine.CreateObject("middle", &root)->transform();
    Transform& leaf = engine.CreateObject("leaf", &middle)->transform();
    Transform& other = engine.CreateObject("other")->transform();
    other.SetLocalPosition({10, 0, 0});
    middle.SetLocalPosition({1, 1, 0});
    leaf.SetLocalPosition({0, 0, 1});
    ExpectNear(leaf.position(), {1, 1, 1});  // read first, so the kept values are in place before the change
    c.apply(root, middle, leaf, other);
    ExpectNear(leaf.position(), c.leafPosition);
    // Column 3 of the matrix holds the translation, so the matrix must be as fresh as position().
    ExpectNear(Vector3(leaf.localToWorldMatrix()[3]), c.leafPosition);
  }
}

TEST(Transform, ChildrenOfAFreedParentStandWhereTheirLocalPlacementPutsThem) {
  Engine engine;
  GameObject* parent = engine.CreateObject("p");
  parent->transform().SetLocalPosition({4, 0, 0});
  Transform& child = engine.CreateObject("c", &parent->transform())->transform();
  child.SetLocalPosition({0, 1, 0});
  ExpectNear(child.position(), {4, 1, 0});
  // The child has to leave first: while it is still below the parent, the next call would close a
  // loop and be refused. With its local values kept it now stands at (0, 1, 0), and the parent's
  // (4, 0, 0) is added to that.
  child.SetParent(nullptr, false);
  parent->transform().SetParent(&child, false);
  ExpectNear(parent->transform().position(), {4, 1, 0});
}

TEST(Transform, ReparentingKeepsWorldPlacementWhenAsked) {
  Engine engine;
  Transform& a = engine.CreateObject("a")->transform();
  a.SetPosition({1, 2, 3});
  a.SetRotation(Euler(0, 45, 0));
  Transform& b = engine.CreateObject("b")->transform();
  b.SetPosition({-5, 0, 0});
  b.SetRotation(Euler(30, 0, 0));
  // The two have different rotations, so keeping the world placement means new local values for
  // both position and rotation.
  a.SetParent(&b, true);
  ExpectNear(a.position(), {1, 2, 3});
  ExpectNear(a.eulerAngles(), {0, 45, 0}, 1e-3f);
  a.SetParent(nullptr, false);
  EXPECT_EQ(b.childCount(), 0);
}

TEST(Transform, ReparentingUnderItsOwnChildIsRefused) {
  Engine engine;
  Transform& a = engine.CreateObject("a")->transform();
  Transform& b = engine.CreateObject("b", &a)->transform();
  // A loop would leave the parent chain without a top to compute world values from. The call is
  // dropped and both links stay as they were.
  a.SetParent(&b);
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(b.parent(), &a);
}

TEST(Transform, EulerAnglesRoundTrip) {
  const Vector3 cases[] = {{0, 0, 0}, {10, 20, 30}, {0, 270, 0}, {350, 90, 5}, {45, 180, 270}};
  for (Vector3 e : cases) {
    SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
    // Compares rotations and not angles, since different angle triples can describe the same turn.
    // The absolute value is needed because q and -q are the same rotation too.
    Quaternion back = Euler(EulerAngles(Euler(e)));
    EXPECT_NEAR(std::abs(glm::dot(back, Euler(e))), 1.f, 1e-4f);
  }
  ExpectNear(EulerAngles(Euler(10, 20, 30)), {10, 20, 30}, 1e-3f);
}

TEST(Mathf, RoundingGoesToEven) {
  // Halves go to the even neighbour: 2.5 down to 2, but 3.5 up to 4.
  EXPECT_EQ(Mathf::RoundToEven(2.5), 2);
  EXPECT_EQ(Mathf::RoundToEven(3.5), 4);
  EXPECT_EQ(Mathf::RoundToEven(-0.5), 0);
  EXPECT_FLOAT_EQ(Mathf::Round3(1.23456f), 1.235f);
}

}  // namespace
}  // namespace sky
