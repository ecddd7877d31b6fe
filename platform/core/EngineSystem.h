#pragma once

namespace sky {

class Component;
class Engine;
class GameObject;

// Stages of one frame, in order.
enum class FrameStage {
  Input,       // backend events become this frame's pointer and key state
  LateUpdate,  // after every component's Update and LateUpdate
  Routines,    // resume waiting routines
  Tweens,      // tweens and delayed calls
  EndOfFrame,  // just before destroys and the scene switch
};

// A part of the engine that takes part in the frame (routines, tweens, input, physics, UI).
// Systems are created on first use through Engine::System<T>() and live as long as the engine.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void OnStage(FrameStage) {}
  // Just before the component is freed, whether alone or with its object: drop every pointer to it.
  virtual void OnComponentDestroyed(Component&) {}
  virtual void OnObjectDestroyed(GameObject&) {}  // just before the object is freed, after its components' calls
};

// A plain value kept per engine: the world state behind a static front door (see Engine::State).
template <class T>
class StateSlot final : public EngineSystem {
 public:
  explicit StateSlot(Engine&) {}
  T value{};
};

}  // namespace sky
