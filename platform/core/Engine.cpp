/*
 * Runs the life of scene objects from creation to freeing. Outside of destruction, Reconcile
 * decides a component's Awake, OnEnable and OnDisable, and it hands components that come live to
 * StartPending through pendingStart_. Frame advances time, starts what is due, updates components,
 * runs the system stages, then flushes destroys and switches scene. Handlers may create or destroy
 * objects while these loops run, so destruction and loading are queued, and loops go by index or
 * over a list taken out beforehand. BeginCreation and EndCreation must pair up, or waking stays
 * held back.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <tuple>

#include "platform/core/Assert.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace sky {
namespace {
// The newest engine; older ones are reached through its previous_ chain.
Engine* current = nullptr;
}

Engine::Engine() : previous_(current) {
  current = this;
  Time::Reset();
}

Engine::~Engine() {
  // Free every object while this engine is still current, so components can reach it in OnDestroy.
  for (auto& o : objects_) destroyQueue_.push_back(o.get());
  FlushDestroys();
  // Left to themselves, members go in reverse order of declaration, systems first; clearing by
  // hand frees the objects while the systems still exist.
  objects_.clear();
  systems_.clear();
  // With A made before B, destroying A first would set current to A's previous_ while B still
  // runs.
  SKY_ASSERT(current == this, "Engines destroyed out of order: an engine must go before the one made ahead of it");
  current = previous_;
}

Engine& Engine::Current() {
  SKY_ASSERT(current, "Engine::Current() called with no engine: make an Engine (or the GameApp) first");
  return *current;
}
bool Engine::HasCurrent() { return current != nullptr; }

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
  // The constructor is private and open to Engine as a friend, so std::make_unique could not call
  // it.
  objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
  GameObject* object = objects_.back().get();
  object->serial_ = nextSerial_++;
  if (parent) object->transform().SetParent(parent, false);
  return object;
}

// Returns the first match in creation order. Destroy only queues, so an object stays findable
// until FlushDestroys marks it.
GameObject* Engine::Find(const std::string& name) const {
  for (const auto& o : objects_)
    if (o->name == name && !o->isDestroying() && o->activeInHierarchy()) return o.get();
  return nullptr;
}

void Engine::OnComponentAdded(Component& c) {
  if (creationDepth_ > 0)
    pendingWake_.push_back(&c);
  else
    Reconcile(c);
}

void Engine::EndCreation() {
  if (--creationDepth_ > 0) return;
  // Brings the count back to zero after an unmatched EndCreation, which would leave it at -1.
  creationDepth_ = 0;
  // Wake in creation order; components created while waking join the end of the list.
  for (std::size_t i = 0; i < pendingWake_.size(); ++i) Reconcile(*pendingWake_[i]);
  pendingWake_.clear();
}

// Brings a component's creation and enable state in line with its object's activity.
void Engine::Reconcile(Component& c) {
  if (creationDepth_ > 0 && !c.awoken_) return;  // wakes when the batch closes
  GameObject& object = *c.owner_;
  bool active = object.activeInHierarchy() && !c.destroying_ && !object.isDestroying();
  if (active && !c.awoken_) {
    // Set before the call, so a Reconcile triggered from inside Awake doesn't run Awake twice.
    c.awoken_ = true;
    c.Awake();
    // Awake may have deactivated or destroyed its own object, so the answer is worked out again.
    active = object.activeInHierarchy() && !c.destroying_ && !object.isDestroying();
  }
  // enabled_ counts here but not for Awake: a disabled component on an active object wakes, yet
  // gets no OnEnable or Start.
  bool shouldLive = c.awoken_ && active && c.enabled_;
  if (shouldLive == c.live_) return;
  // Changed before the handlers run, so a nested Reconcile compares against the new state and
  // OnEnable and OnDisable keep alternating.
  c.live_ = shouldLive;
  if (shouldLive && !c.started_) QueueStart(c);
  if (shouldLive)
    c.OnEnable();
  else
    c.OnDisable();
}

void Engine::ReconcileTree(GameObject& root) {
  for (std::size_t i = 0; i < root.components_.size(); ++i) Reconcile(*root.components_[i]);
  auto children = root.transform().children();  // a step may re-parent
  for (Transform* child : children) ReconcileTree(child->gameObject());
}

void Engine::Destroy(GameObject* object, float delaySeconds) {
  if (!object || object->isDestroying()) return;
  if (delaySeconds > 0) {
    // At time 10 with a delay of 2.5 the entry holds 12.5, and the first flush at or after that
    // time takes it. The object isn't flagged meanwhile, so an immediate Destroy still works; the
    // Ref then reads as empty and the entry is dropped.
    delayedDestroys_.push_back({object, Time::time + static_cast<double>(delaySeconds)});
    return;
  }
  object->queuedForDestroy_ = true;
  destroyQueue_.push_back(object);
}

void Engine::Destroy(Component* component) {
  if (!component || component->destroying_) return;
  // Must come before Reconcile, which reads it to turn the component off, or to keep it from ever
  // waking.
  component->destroying_ = true;
  Reconcile(*component);  // OnDisable now; freed at the end of the frame
  componentDestroyQueue_.push_back(component);
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  // The flag goes on the root because SwitchScene looks at roots alone; children share their
  // root's fate.
  if (object) object->transform().root().gameObject().survives_ = true;
}

void Engine::MarkDestroying(GameObject& object) {
  // Stops here for an object queued twice, or queued along with its parent.
  if (object.destroying_) return;
  object.destroying_ = true;
  for (Transform* child : object.transform().children()) MarkDestroying(child->gameObject());
}

// By index: a handler may add components to the object as it goes; they never wake and are freed with it.
void Engine::FreeObject(GameObject& object) {
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.live_) {
      c.live_ = false;
      c.OnDisable();
    }
    // A component that never woke gets no OnDestroy. Systems hear of the components only after
    // these handlers have run, so handlers can still use them.
    if (c.awoken_) c.OnDestroy();
  }
  for (std::size_t i = 0; i < object.components_.size(); ++i) TellSystemsComponentGoes(*object.components_[i]);
  for (auto& system : systems_) system->OnObjectDestroyed(object);
}

void Engine::TellSystemsComponentGoes(Component& component) {
  for (auto& system : systems_) system->OnComponentDestroyed(component);
}

// Destroy flags just the object it was given, and children are marked only at the flush, so the
// parents have to be checked as well.
bool Engine::QueuedForDestroy(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (t->gameObject().queuedForDestroy_) return true;
  return false;
}

void Engine::FlushDestroys() {
  // OnDisable and OnDestroy handlers may destroy more, so rounds repeat until both queues are
  // empty.
  for (;;) {
    for (auto& d : delayedDestroys_)
      if (d.object && d.at <= Time::time) destroyQueue_.push_back(d.object.get());
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.object || d.at <= Time::time; });
    if (destroyQueue_.empty() && componentDestroyQueue_.empty()) return;
    // Objects are marked before the component queue is read, so a component whose object is also
    // going is left to FreeObject and gets OnDestroy once.
    for (auto& ref : std::exchange(destroyQueue_, {}))
      if (ref) MarkDestroying(*ref);
    for (auto& ref : std::exchange(componentDestroyQueue_, {})) {
      Component* c = ref.get();
      if (!c || c->owner_->destroying_) continue;  // goes with its object
      if (c->awoken_) c->OnDestroy();
      TellSystemsComponentGoes(*c);
      std::erase_if(c->owner_->components_, [c](auto& owned) { return owned.get() == c; });
    }
    // Every step first (they may still look at each other), then free all at once.
    std::vector<GameObject*> dying;
    // Plain pointers are collected first because handlers may create objects and make objects_
    // grow; the objects themselves don't move.
    for (auto& o : objects_)
      if (o->destroying_) dying.push_back(o.get());
    for (GameObject* o : dying) FreeObject(*o);
    std::erase_if(objects_, [](auto& o) { return o->destroying_; });
  }
}

void Engine::LoadScene(const std::string& name) {
  if (!SceneManager::IsRegistered(name)) {
    Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
    return;
  }
  // A later request in the same frame replaces this one.
  pendingScene_ = name;
}

void Engine::FinishPendingLoad() {
  if (!pendingScene_.empty()) SwitchScene();
}

void Engine::SwitchScene() {
  // Emptied up front, so a LoadScene made during the switch is kept for the end of a later frame
  // or the next FinishPendingLoad.
  std::string name = std::exchange(pendingScene_, {});
  loadingScene_ = name;
  sceneUnloading.Invoke();
  for (auto& o : objects_)
    if (!o->transform().parent() && !o->survives_) destroyQueue_.push_back(o.get());
  FlushDestroys();
  // Changed after the flush, so OnDestroy handlers still read the old scene's name.
  activeScene_ = name;
  // One batch spans the whole build, so the scene's objects exist before the first of them wakes.
  BeginCreation();
  Scene scene(name);
  if (const auto* build = SceneManager::Find(name)) (*build)(scene);
  EndCreation();
  StartPending();
  sceneLoaded.Invoke(name);
}

void Engine::RunStage(FrameStage stage) {
  // The size is read again each time, so a system created during a stage still takes part in it.
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnStage(stage);
}

void Engine::QueueStart(Component& c) {
  if (c.startQueued_) return;
  c.startQueued_ = true;
  pendingStart_.push_back(&c);
}

// In creation order: by object, then by the component's place on it. Components that come live while others start
// start in the same pass. An object already queued for destruction (say, destroyed in its Awake) never starts; its
// components wait in the list until it goes.
void Engine::StartPending() {
  // Kept apart from pendingStart_, since putting these back there would keep the loop below from
  // ending.
  std::vector<Ref<Component>> waiting;
  while (!pendingStart_.empty()) {
    struct Due {
      std::uint64_t object;
      std::size_t place;
      Ref<Component> component;
    };
    std::vector<Due> due;
    for (Ref<Component>& ref : std::exchange(pendingStart_, {})) {
      Component* c = ref.get();
      if (!c) continue;
      const auto& owned = c->owner_->components_;
      const auto place = std::find_if(owned.begin(), owned.end(), [c](const auto& o) { return o.get() == c; });
      due.push_back({c->owner_->serial_, static_cast<std::size_t>(place - owned.begin()), std::move(ref)});
    }
    // Entries (3,1), (1,0), (3,0) of object serial and place start as (1,0), (3,0), (3,1),
    // whatever order they came live in.
    std::stable_sort(due.begin(), due.end(),
                     [](const Due& a, const Due& b) { return std::tie(a.object, a.place) < std::tie(b.object, b.place); });
    for (Due& d : due) {
      Component* c = d.component.get();
      if (!c) continue;
      if (c->started_ || !c->live_) {
        c->startQueued_ = false;  // queued again when it comes live
        continue;
      }
      if (QueuedForDestroy(*c->owner_)) {
        waiting.push_back(std::move(d.component));
        continue;
      }
      c->startQueued_ = false;
      // Set before Start, so a component that turns itself off and on inside it isn't queued
      // again.
      c->started_ = true;
      c->Start();
    }
  }
  pendingStart_ = std::move(waiting);
}

void Engine::UpdateAll() {
  // Objects created during the updates lie past this count and wait for the next frame. Components
  // added to earlier objects are visited but skipped, as they haven't started.
  const std::size_t count = objects_.size();
  for (std::size_t i = 0; i < count; ++i)
    for (std::size_t k = 0; k < objects_[i]->components_.size(); ++k) {
      Component& c = *objects_[i]->components_[k];
      if (c.live_ && c.started_) c.Update();
    }
  // A second walk, so each LateUpdate sees the results of the Updates. An object destroyed in
  // Update is still here, because Destroy only queues it.
  for (std::size_t i = 0; i < count; ++i)
    for (std::size_t k = 0; k < objects_[i]->components_.size(); ++k) {
      Component& c = *objects_[i]->components_[k];
      if (c.live_ && c.started_) c.LateUpdate();
    }
}

void Engine::Frame(double realDeltaSeconds) {
  Time::Advance(realDeltaSeconds);
  RunStage(FrameStage::Input);
  // Runs before UpdateAll, so a component gets Start and its first Update in the same frame.
  StartPending();
  UpdateAll();
  RunStage(FrameStage::LateUpdate);
  RunStage(FrameStage::Routines);
  RunStage(FrameStage::Tweens);
  RunStage(FrameStage::EndOfFrame);
  FlushDestroys();
  if (!pendingScene_.empty()) SwitchScene();
  frameEnded.Invoke();
}

// Tells live components only, and a repeated value does nothing. Frame doesn't look at paused_, so
// holding frames back is up to the caller.
void Engine::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  for (std::size_t i = 0; i < objects_.size(); ++i)
    for (std::size_t k = 0; k < objects_[i]->components_.size(); ++k)
      if (objects_[i]->components_[k]->live_) objects_[i]->components_[k]->OnApplicationPause(paused);
  applicationPaused.Invoke(paused);
}

void Engine::Quit() {
  if (quitRequested_) return;
  quitRequested_ = true;
  // Goes by awoken_, not live_, so disabled components hear of the quit too.
  for (std::size_t i = 0; i < objects_.size(); ++i)
    for (std::size_t k = 0; k < objects_[i]->components_.size(); ++k)
      if (objects_[i]->components_[k]->awoken_) objects_[i]->components_[k]->OnApplicationQuit();
  applicationQuitting.Invoke();
}

GameObject* NewObject(std::string name, Transform* parent) { return Engine::Current().CreateObject(std::move(name), parent); }

GameObject* Instantiate(const Template& objectTemplate, Transform* parent) {
  Engine& engine = Engine::Current();
  // Holds back Awake until the parent is set. An empty template gives null, and the batch is still
  // closed.
  engine.BeginCreation();
  GameObject* object = objectTemplate ? objectTemplate() : nullptr;
  if (object && parent) object->transform().SetParent(parent, false);
  engine.EndCreation();
  return object;
}

GameObject* Instantiate(const Template& objectTemplate, Vector3 position, Quaternion rotation, Transform* parent) {
  Engine& engine = Engine::Current();
  engine.BeginCreation();
  GameObject* object = objectTemplate ? objectTemplate() : nullptr;
  if (object) {
    if (parent) object->transform().SetParent(parent, false);
    // Placed after parenting and before the batch closes, so Awake finds the object where it was
    // asked for.
    object->transform().SetPosition(position);
    object->transform().SetRotation(rotation);
  }
  engine.EndCreation();
  return object;
}

void Destroy(GameObject* object, float delaySeconds) { Engine::Current().Destroy(object, delaySeconds); }
void Destroy(Component* component) { Engine::Current().Destroy(component); }
void DontDestroyOnLoad(GameObject* object) { Engine::Current().DontDestroyOnLoad(object); }

}  // namespace sky
