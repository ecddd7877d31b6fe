#pragma once
#include <cstdint>

#include "platform/core/Object.h"
#include "platform/routine/Routine.h"

namespace sky {

class GameObject;
class Transform;

// Base of every behaviour attached to a GameObject. The engine calls the steps:
// Awake (creation) → OnEnable → Start (before the first Update) → Update / LateUpdate each frame →
// OnDisable → OnDestroy; OnApplicationPause and OnApplicationQuit at those app events.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return live_; }
  bool isDestroying() const { return destroying_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;

  // Runs the routine now up to its first wait; the engine resumes it every frame until it ends,
  // this component is destroyed or its object is deactivated.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class Engine;
  friend class GameObject;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable has run and OnDisable has not
  bool startQueued_ = false;  // in the engine's list of components waiting for their Start
  bool destroying_ = false;
};

}  // namespace sky

