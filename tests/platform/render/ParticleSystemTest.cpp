/*
 * Steps an engine in frames of 1/60 s and compares a particle effect's list of particles with
 * numbers worked out from the frame count. The fixture owns the engine, and its helper puts an
 * effect with known settings on a new object for a test to adjust before running frames. Nothing
 * is emitted before the first frame, so settings made after the component is added still shape the
 * first burst.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/ParticleSystem.h"

namespace sky {
namespace {

constexpr double kFrame = 1.0 / 60;

class ParticleFixture : public ::testing::Test {
 protected:
  ParticleSystem& Effect(Vector3 at = {2, 3, 4}) {
    GameObject* o = NewObject("effect");
    o->transform().SetPosition(at);
    ParticleSystem& effect = o->AddComponent<ParticleSystem>();
    effect.burstCount = 25;
    effect.duration = 0.2f;
    effect.startLifetime = 0.5f;
    effect.startSpeed = 4;
    effect.shapeRadius = 0.25f;
    return effect;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(kFrame);
  }
  Engine engine;
};

TEST_F(ParticleFixture, BurstEmitsItsCountAtTheObjectOnTheNextStep) {
  ParticleSystem& effect = Effect();
  effect.transform().SetPosition({10, 0, 0});  // moved after Play (play on awake): the burst follows it
  EXPECT_TRUE(effect.isPlaying());
  EXPECT_EQ(effect.particleCount(), 0);
  Frames(1);
  ASSERT_EQ(effect.particleCount(), 25);
  for (const Particle& p : effect.particles()) {
    // A frame of flight at speed 4 is about 0.067, which would carry a particle from the rim past
    // this limit, so the emitting frame must not move it.
    EXPECT_LE(glm::length(p.position - Vector3(10, 0, 0)), 0.25f + 1e-5f);
    EXPECT_NEAR(glm::length(p.velocity), 4, 1e-4f);
  }
}

TEST_F(ParticleFixture, ParticlesFlyOutwardsFadeAndDieAfterTheirLifetime) {
  ParticleSystem& effect = Effect();
  effect.endSizeScale = 0;
  Frames(1);
  const std::vector<Particle> start = effect.particles();
  // Half of the 0.5 s lifetime has passed, so alpha is 0.5 and, with an end scale of 0, size is
  // half its start.
  Frames(15);  // a quarter second
  ASSERT_EQ(effect.particleCount(), 25);
  for (std::size_t i = 0; i < start.size(); ++i) {
    const Particle& p = effect.particles()[i];
    EXPECT_NEAR(glm::length(p.position - start[i].position), 4 * 0.25f, 1e-3f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-3f);
    EXPECT_NEAR(p.size, 0.5f * p.startSize, 1e-3f);
  }
  // That makes 31 frames since the burst, about 0.517 s, just past the lifetime.
  Frames(16);
  EXPECT_EQ(effect.particleCount(), 0);
  EXPECT_FALSE(effect.isPlaying()) << "a finished burst without particles stops playing";
}

TEST_F(ParticleFixture, GravityModifierPullsParticlesDown) {
  ParticleSystem& effect = Effect();
  effect.startSpeed = 0;
  effect.gravityModifier = 1;
  Frames(1);
  const float startY = effect.particles()[0].position.y;
  Frames(20);
  EXPECT_LT(effect.particles()[0].position.y, startY - 0.4f);
  // Exactly 20 steps of gravity: the frame that emits adds none.
  EXPECT_NEAR(effect.particles()[0].velocity.y, -9.81f * 20 * kFrame, 1e-3f);
}

TEST_F(ParticleFixture, PlayAgainAfterTheEndBurstsAgainAndStopHaltsEmission) {
  ParticleSystem& effect = Effect();
  // Two thirds of a second outlasts both the 0.2 s duration and the 0.5 s lifetime.
  Frames(40);
  ASSERT_FALSE(effect.isPlaying());
  effect.Play();
  Frames(1);
  EXPECT_EQ(effect.particleCount(), 25);
  effect.Play();  // already playing: no second burst
  Frames(1);
  EXPECT_EQ(effect.particleCount(), 25);

  ParticleSystem& looping = Effect();
  looping.loop = true;
  looping.duration = 0.2f;
  Frames(13);  // bursts at the start and after 0.2 s
  EXPECT_EQ(looping.particleCount(), 50);
  looping.Stop();
  // Without the stop, another cycle would have burst at 0.4 s, within these 33 frames.
  Frames(20);  // the first burst is 0.5 s old and gone
  EXPECT_EQ(looping.particleCount(), 25) << "no new cycle, the second burst lives out its time";
  EXPECT_FALSE(looping.isPlaying());
}

TEST_F(ParticleFixture, ConeEmitsAlongTheObjectsForward) {
  ParticleSystem& effect = Effect();
  effect.shape = ParticleShape::Cone;
  effect.coneAngle = 20;
  effect.transform().SetEulerAngles({-90, 0, 0});  // forward turned to world up
  Frames(1);
  for (const Particle& p : effect.particles()) {
    const float cosine = glm::dot(glm::normalize(p.velocity), effect.transform().forward());
    EXPECT_GE(cosine, std::cos(glm::radians(20.f)) - 1e-4f);
  }
}

TEST_F(ParticleFixture, InactiveEffectsDoNotPlayOrStep) {
  ParticleSystem& effect = Effect();
  effect.gameObject().SetActive(false);
  Frames(2);
  EXPECT_EQ(effect.particleCount(), 0);
  effect.gameObject().SetActive(true);  // plays on awake again
  Frames(1);
  EXPECT_EQ(effect.particleCount(), 25);
  effect.maxParticles = 30;
  // 25 are alive, so only 5 of these 10 fit under the limit of 30.
  effect.Emit(10);
  Frames(1);
  EXPECT_EQ(effect.particleCount(), 30) << "capped at maxParticles";
}

}  // namespace
}  // namespace sky
