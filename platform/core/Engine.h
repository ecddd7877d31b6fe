#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace sky {

// Owns every object of the running game and runs its frames. One engine is current at a time
// (the app's, or a test's own); the free functions (Instantiate, Destroy, SceneManager, Time) act on it.
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The current engine; stops the program with a message when there is none. Engines go in the reverse order
  // of their making (an engine destroyed out of order stops the program too).
  static Engine& Current();
  static bool HasCurrent();

  // Objects. Components added while a creation batch is open wake (Awake, OnEnable) when it closes.
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  void Destroy(GameObject* object, float delaySeconds = 0);
  void Destroy(Component* component);
  void DontDestroyOnLoad(GameObject* object);
  void BeginCreation() { ++creationDepth_; }
  void EndCreation();
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& o : objects_)
      if (!o->isDestroying() && (includeInactive || o->activeInHierarchy()))
        if (T* c = o->GetComponent<T>()) return c;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> found;
    for (const auto& o : objects_)
      if (!o->isDestroying() && (includeInactive || o->activeInHierarchy()))
        for (T* c : o->GetComponents<T>()) found.push_back(c);
    return found;
  }
  GameObject* Find(const std::string& name) const;  // an active object by name

  // One frame: realDeltaSeconds of real time passed since the previous one.
  void Frame(double realDeltaSeconds);

  // Scenes.
  void LoadScene(const std::string& name);  // takes effect at the end of the frame
  const std::string& activeSceneName() const { return activeScene_; }
  bool sceneLoadPending() const { return !pendingScene_.empty(); }
  // Between frames (app start, a test or scenario step): carries out a requested load now, as the end of a frame would.
  void FinishPendingLoad();
  Event<std::string> sceneLoaded;  // after every creation and scene-start step of the new scene
  Event<> sceneUnloading;           // before the old scene's objects go
  // The scene being loaded, while the old one unloads (during sceneUnloading and after).
  const std::string& loadingSceneName() const { return loadingScene_; }

  // App lifecycle.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }
  void Quit();
  bool quitRequested() const { return quitRequested_; }
  Event<bool> applicationPaused;
  Event<> applicationQuitting;
  Event<> frameEnded;

  // World state behind a static front door (the key-value maps, the scene registry, the screen...): made on
  // first use and gone with the engine, so a fresh engine is a fresh world. T is a type private to its user.
  template <class T>
  T& State() {
    return System<StateSlot<T>>().value;
  }

  template <class S>
  S& System() {
    auto it = systemIndex_.find(std::type_index(typeid(S)));
    if (it != systemIndex_.end()) return static_cast<S&>(*systems_[it->second]);
    // Construct first: a system that needs another creates it in its constructor and so runs after it.
    auto created = std::make_unique<S>(*this);
    S& system = *created;
    systemIndex_[std::type_index(typeid(S))] = systems_.size();
    systems_.push_back(std::move(created));
    return system;
  }

 private:
  friend class GameObject;
  friend class Component;

  void Reconcile(Component& c);
  void ReconcileTree(GameObject& root);
  void OnComponentAdded(Component& c);
  void RunStage(FrameStage stage);
  void StartPending();
  void QueueStart(Component& c);
  void UpdateAll();
  void FlushDestroys();
  void FreeObject(GameObject& object);
  void TellSystemsComponentGoes(Component& component);
  static bool QueuedForDestroy(const GameObject& object);
  void SwitchScene();
  void MarkDestroying(GameObject& object);

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> pendingWake_;
  // Live components whose Start has not run yet, so a frame finds them without looking at every component.
  std::vector<Ref<Component>> pendingStart_;
  std::uint64_t nextSerial_ = 0;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  struct DelayedDestroy {
    Ref<GameObject> object;
    double at;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::map<std::type_index, std::size_t> systemIndex_;
  std::string activeScene_;
  std::string pendingScene_;
  std::string loadingScene_;
  int creationDepth_ = 0;
  bool paused_ = false;
  bool quitRequested_ = false;
  Engine* previous_ = nullptr;
};

// The engine's free functions, acting on the current engine.
using Template = std::function<GameObject*()>;
GameObject* NewObject(std::string name, Transform* parent = nullptr);
GameObject* Instantiate(const Template& objectTemplate, Transform* parent = nullptr);
GameObject* Instantiate(const Template& objectTemplate, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
void Destroy(GameObject* object, float delaySeconds = 0);
void Destroy(Component* component);
void DontDestroyOnLoad(GameObject* object);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return Engine::Current().FindObjectOfType<T>(includeInactive);
}

}  // namespace sky
