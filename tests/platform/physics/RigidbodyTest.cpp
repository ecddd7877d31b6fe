/*
 * Checks how bodies pick up velocity from gravity, forces, drag and explosions, and how a step
 * turns velocity into movement. Impulses and velocity changes show in the velocity at once,
 * whereas plain forces are held until engine.Frame() runs a step and are then used up. The
 * explosion cases use impulses for that reason, so the push can be read without stepping. Expected
 * numbers come from short formulas, chiefly a linear falloff from the centre to the radius.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace sky {
namespace {

// Gravity is off so that a test sees just the forces it applies; the gravity test turns it back
// on.
Rigidbody& Body(Vector3 position, bool withCollider = false) {
  GameObject* o = NewObject("body");
  o->transform().SetPosition(position);
  if (withCollider) o->AddComponent<BoxCollider>();
  Rigidbody& body = o->AddComponent<Rigidbody>();
  body.useGravity = false;
  return body;
}

// Velocity is updated before position, so after one second the body has dropped about 4.99 metres
// and not the 4.905 of the continuous formula. The kinematic body has gravity switched on and must
// still stay put.
TEST(Rigidbody, GravityAcceleratesFreeBodiesOnly) {
  Engine engine;
  Rigidbody& falling = Body({0, 10, 0});
  falling.useGravity = true;
  Rigidbody& kinematic = Body({0, 10, 0});
  kinematic.useGravity = true;
  kinematic.isKinematic = true;
  Rigidbody& floating = Body({0, 10, 0});
  for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60);
  EXPECT_NEAR(falling.velocity.y, -9.81f, 1e-3f);
  // Semi-implicit Euler over 60 steps: 9.81 * (1 + ... + 60) / 3600 metres.
  EXPECT_NEAR(falling.transform().position().y, 10 - 9.81f * 61 / 120, 1e-3f);
  EXPECT_FLOAT_EQ(kinematic.transform().position().y, 10);
  EXPECT_FLOAT_EQ(floating.transform().position().y, 10);
}

TEST(Rigidbody, ForceModes) {
  Engine engine;
  Rigidbody& body = Body({0, 0, 0});
  body.mass = 2;
  body.AddForce({4, 0, 0}, ForceMode::Impulse);
  // Impulse divided by mass: 4 / 2 = 2.
  EXPECT_FLOAT_EQ(body.velocity.x, 2) << "an impulse acts at once";
  body.AddForce({0, 0, 1}, ForceMode::VelocityChange);
  // A velocity change ignores the mass of 2.
  EXPECT_FLOAT_EQ(body.velocity.z, 1);
  body.AddForce({0, 10, 0});
  EXPECT_FLOAT_EQ(body.velocity.y, 0) << "a force waits for the step";
  engine.Frame(0.1);
  // Force over mass times the step: 10 / 2 * 0.1 = 0.5.
  EXPECT_NEAR(body.velocity.y, 0.5f, 1e-5f);
  engine.Frame(0.1);
  EXPECT_NEAR(body.velocity.y, 0.5f, 1e-5f) << "and acts for one step only";
}

TEST(Rigidbody, DragSlowsTheBody) {
  Engine engine;
  Rigidbody& body = Body({0, 0, 0});
  body.velocity = {10, 0, 0};
  body.drag = 5;
  for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60);
  // Bounds instead of an exact value leave the drag formula open. Exponential decay would leave 10
  // * e^-5, about 0.07, and drag must never reverse the motion.
  EXPECT_LT(body.velocity.x, 1);
  EXPECT_GT(body.velocity.x, 0);
}

// Explosion of force 10, radius 5 at the origin; impulses so the velocity shows the push directly.
struct ExplosionCase {
  const char* name;
  Vector3 bodyAt;
  // Bends the push upwards without weakening it: the lifted case at distance 3 still expects 10 *
  // (1 - 3/5) = 4, so the falloff uses the distance to the true centre.
  float upwards;
  // Equals 10 * (1 - distance / 5), and 0 from the radius outwards. The point {2, 2, 1} is 3 away
  // and gets 4.
  float expectedSpeed;
  bool pushedUp;
};

class Explosion : public ::testing::TestWithParam<ExplosionCase> {};

TEST_P(Explosion, PushesAwayWithLinearFalloff) {
  const ExplosionCase& c = GetParam();
  Engine engine;
  Rigidbody& body = Body(c.bodyAt);
  body.AddExplosionForce(10, {0, 0, 0}, 5, c.upwards, ForceMode::Impulse);
  EXPECT_NEAR(glm::length(body.velocity), c.expectedSpeed, 1e-4f);
  // A body that was not pushed has zero velocity, which cannot be normalised below.
  if (c.expectedSpeed == 0) return;
  const Vector3 away = glm::normalize(c.bodyAt);
  if (c.pushedUp) {
    // Compares with the upward part that a straight push of the same speed would have; for the
    // sideways case that part is 0.
    EXPECT_GT(body.velocity.y, glm::length(body.velocity) * away.y + 1e-3f) << "the modifier lifts the push";
  } else {
    EXPECT_NEAR(glm::dot(glm::normalize(body.velocity), away), 1, 1e-5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Falloff, Explosion,
                         ::testing::Values(ExplosionCase{"near", {1, 0, 0}, 0, 8, false},
                                           ExplosionCase{"halfway", {0, 0, -2.5f}, 0, 5, false},
                                           ExplosionCase{"diagonal", {2, 2, 1}, 0, 4, false},
                                           ExplosionCase{"atTheRadius", {5, 0, 0}, 0, 0, false},
                                           ExplosionCase{"outside", {0, 6, 0}, 0, 0, false},
                                           ExplosionCase{"liftedBySideways", {3, 0, 0}, 3, 4, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Rigidbody, ExplosionMeasuresToTheNearestPointOfTheBodysCollider) {
  Engine engine;
  Rigidbody& body = Body({5.4f, 0, 0}, /*withCollider=*/true);  // unit box: its near face is at x = 4.9
  body.AddExplosionForce(10, {0, 0, 0}, 5, 0, ForceMode::Impulse);
  // Gives 0.2. Measured to the body's centre at 5.4, the explosion would be out of range and give
  // 0.
  EXPECT_NEAR(body.velocity.x, 10 * (1 - 4.9f / 5), 1e-4f);
  EXPECT_NEAR(body.velocity.y, 0, 1e-6f);
}

TEST(Rigidbody, ExplosionForceModeActsOverOneStep) {
  Engine engine;
  Rigidbody& body = Body({0, 0, 2});
  body.AddExplosionForce(100, {0, 0, 0}, 4);
  engine.Frame(0.02);
  // Distance 2 of radius 4 halves the force, and with the default force mode it acts for the 0.02
  // s step, giving a speed of 1.
  EXPECT_NEAR(body.velocity.z, 100 * 0.5f * 0.02f, 1e-4f);
  EXPECT_GT(body.transform().position().z, 2);
}

}  // namespace
}  // namespace sky
