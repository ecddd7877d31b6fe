/*
 * Simulates particle effects on the CPU. Enabling a system adds it to the engine's step list, and
 * each LateUpdate with game time passing runs Simulate on the listed systems. Play and Emit only
 * record what is owed; Simulate moves the living particles, drops the dead, then turns the debt
 * into new particles. Disabling stops, clears and unlists the system. The step list and the random
 * generator are shared by the systems of one engine.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"

namespace sky {
namespace {
// Steps the enabled particle systems once per frame in game time. Particles draw from their own
// fixed-seed generator rather than the game's, so which effects play never changes the game's dice.
class ParticleStep : public EngineSystem {
 public:
  explicit ParticleStep(Engine&) {}
  std::vector<ParticleSystem*> systems;
  std::mt19937 random{0x5EED5u};

  float Uniform(float lo, float hi) {
    // Equal or reversed bounds give lo without drawing a number, since the distribution needs lo
    // <= hi.
    if (!(hi > lo)) return lo;
    return std::uniform_real_distribution<float>(lo, hi)(random);
  }
  void OnStage(FrameStage stage) override {
    if (stage != FrameStage::LateUpdate || Time::deltaTime <= 0) return;
    auto stepping = systems;  // a step never adds systems, but keep the loop safe anyway
    for (ParticleSystem* s : stepping)
      if (std::find(systems.begin(), systems.end(), s) != systems.end()) s->Simulate(Time::deltaTime);
  }
};

ParticleStep& Step(const Component& c) { return c.gameObject().engine().System<ParticleStep>(); }

Vector3 RandomUnitVector(ParticleStep& step) {
  // Slices of equal height on a sphere have equal area, so a uniform z spreads directions evenly
  // without crowding the poles.
  const float z = step.Uniform(-1, 1);
  const float angle = step.Uniform(0, 2 * Mathf::PI);
  const float ring = std::sqrt(std::max(0.f, 1 - z * z));
  return {ring * std::cos(angle), ring * std::sin(angle), z};
}
}  // namespace

void ParticleSystem::Play() {
  // Also does nothing while emission is over but particles still live, because playing_ stays set
  // until they are gone.
  if (playing_) return;
  playing_ = emitting_ = true;
  cycleTime_ = 0;
  rateCarry_ = 0;
  burstDue_ = true;
}

void ParticleSystem::Stop() {
  playing_ = emitting_ = burstDue_ = false;
  pendingEmit_ = 0;
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) { pendingEmit_ += std::max(0, count); }

void ParticleSystem::Simulate(float dt) {
  const Vector3 fall = Physics::gravity * gravityModifier * dt;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += fall;
    p.position += p.velocity * dt;
    // A lifetime of zero counts as fully aged, which avoids dividing by zero.
    const float life = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.f, 1.f) : 1.f;
    p.color = p.startColor;
    if (fadeOut) p.color.a = p.startColor.a * (1 - life);
    p.size = p.startSize * Mathf::LerpUnclamped(1, endSizeScale, life);
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (emitting_) {
    cycleTime_ += dt;
    rateCarry_ += std::max(0.f, rateOverTime) * dt;
    // At 30 per second and 0.02 s steps the carry is 0.6, then 1.2: one particle is emitted and
    // 0.2 stays.
    const int owed = static_cast<int>(rateCarry_);
    rateCarry_ -= static_cast<float>(owed);
    pendingEmit_ += owed;
    if (cycleTime_ >= duration) {
      if (loop && duration > 0) {
        // Keeps the overshoot so cycles do not drift; a step spanning several cycles still fires
        // one burst.
        cycleTime_ = std::fmod(cycleTime_, duration);
        burstDue_ = true;
      } else {
        cycleTime_ = duration;
        emitting_ = false;
      }
    }
  }
  if (std::exchange(burstDue_, false)) pendingEmit_ += std::max(0, burstCount);
  EmitNow(std::exchange(pendingEmit_, 0));
  // Checked after emission so that a burst in the final step keeps the effect playing.
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::EmitNow(int count) {
  // Particles beyond maxParticles are dropped, not kept for later, as the pending count is already
  // zero.
  const int room = std::max(0, maxParticles - static_cast<int>(particles_.size()));
  for (int i = 0; i < std::min(count, room); ++i) particles_.push_back(NewParticle());
}

Particle ParticleSystem::NewParticle() {
  ParticleStep& step = Step(*this);
  const Transform& t = transform();
  Vector3 offset(0);
  Vector3 direction;
  if (shape == ParticleShape::Sphere) {
    direction = RandomUnitVector(step);
    // Volume grows with the cube of the radius, hence the cube root.
    offset = direction * (shapeRadius * std::cbrt(step.Uniform(0, 1)));  // uniform in the ball
  } else {
    const float spin = step.Uniform(0, 2 * Mathf::PI);
    const float across = std::sqrt(step.Uniform(0, 1));  // uniform on the disc
    const Vector3 radial(std::cos(spin), std::sin(spin), 0);
    offset = t.rotation() * (radial * (shapeRadius * across));
    // Particles from the rim lean out by the full cone angle, those from the centre fly straight.
    const float lean = glm::radians(std::clamp(coneAngle, 0.f, 90.f)) * (shapeRadius > 0 ? across : step.Uniform(0, 1));
    direction = t.rotation() * (radial * std::sin(lean) + Vec3::forward * std::cos(lean));
  }
  Particle p;
  p.position = t.position() + offset;
  p.velocity = direction * step.Uniform(startSpeed.min, startSpeed.max);
  p.startColor = p.color = startColor;
  p.startSize = p.size = step.Uniform(startSize.min, startSize.max);
  p.lifetime = step.Uniform(startLifetime.min, startLifetime.max);
  return p;
}

void ParticleSystem::OnEnable() {
  auto& systems = Step(*this).systems;
  if (std::find(systems.begin(), systems.end(), this) == systems.end()) systems.push_back(this);
  if (playOnAwake) Play();
}

// An effect that goes inactive is over: reactivating a play-on-awake effect plays it afresh.
void ParticleSystem::OnDisable() {
  Stop();
  Clear();
  auto& systems = Step(*this).systems;
  systems.erase(std::remove(systems.begin(), systems.end(), this), systems.end());
}

}  // namespace sky
