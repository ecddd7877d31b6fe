#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sky {

// A value drawn at random between min and max for every particle (equal bounds: a constant).
struct RandomRange {
  float min = 0;
  float max = 0;
  constexpr RandomRange() = default;
  constexpr RandomRange(float constant) : min(constant), max(constant) {}  // NOLINT: reads as a constant
  constexpr RandomRange(float lo, float hi) : min(lo), max(hi) {}
};

enum class ParticleShape {
  Sphere,  // start anywhere inside the radius, fly outwards from the centre
  Cone,    // start on a disc of the radius across the object's forward, fly within coneAngle of forward
};

// One live particle, in world space. The renderer draws it as a camera-facing square of side size.
struct Particle {
  Vector3 position{0};
  Vector3 velocity{0};
  Color color;       // startColor, its alpha faded over the lifetime when fadeOut is set
  Color startColor;
  float size = 1;
  float startSize = 1;
  float age = 0;     // seconds
  float lifetime = 1;
};

// Short bursts of small squares (a full line, a completed floor, a struck cube). Particles are emitted at
// the object's position and then live in world space; the particle step advances them every frame in
// game time while the object is active and the component enabled.
class ParticleSystem : public Component {
 public:
  // Main settings.
  float duration = 1;  // seconds of one emission cycle
  bool loop = false;
  bool playOnAwake = true;  // plays whenever the object becomes active
  RandomRange startLifetime = 1;
  RandomRange startSpeed = 5;
  RandomRange startSize = 0.2f;
  Color startColor;
  float gravityModifier = 0;  // times Physics::gravity
  int maxParticles = 1000;
  // Emission: burstCount particles at the start of each cycle, plus rateOverTime per second.
  int burstCount = 30;
  float rateOverTime = 0;
  // Shape.
  ParticleShape shape = ParticleShape::Sphere;
  float shapeRadius = 0.5f;
  float coneAngle = 25;  // degrees
  // Over the lifetime.
  bool fadeOut = true;       // alpha goes linearly to zero
  float endSizeScale = 1;    // size at the end of life, times the start size

  void Play();   // restarts the cycle unless already playing; live particles carry on
  void Stop();   // stops emitting; live particles live out their lifetime
  void Clear();  // removes every live particle
  // Emits count particles at the next step, at the object's position then.
  void Emit(int count);

  bool isPlaying() const { return playing_; }  // from Play until Stop, or a finished cycle without particles
  bool isEmitting() const { return emitting_; }
  bool isAlive() const { return playing_ || !particles_.empty(); }
  float time() const { return cycleTime_; }  // seconds into the current cycle
  const std::vector<Particle>& particles() const { return particles_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }

  // One step of dt seconds: ages and moves the particles, removes the dead, emits what is due.
  void Simulate(float dt);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void EmitNow(int count);
  Particle NewParticle();

  std::vector<Particle> particles_;
  float cycleTime_ = 0;
  float rateCarry_ = 0;    // fraction of a particle owed by rateOverTime
  int pendingEmit_ = 0;    // Emit calls and rateOverTime, waiting for the next step
  bool burstDue_ = false;  // the cycle's burst, sized when it fires
  bool playing_ = false;
  bool emitting_ = false;
};

}  // namespace sky
