/*
 * Holds one scene object's state and components, and answers typed lookups on the object, down its
 * children and up its parents. AddComponent builds a component and passes it to Attach; lookups
 * then go through components_ and follow the transforms from object to object. The life-cycle
 * flags are set by Engine, a friend, which also creates and frees the objects.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace sky {

// Declared only, because Engine.h includes this header.
class Engine;

// An object of a scene: a name, a tag, a layer, an active flag, a transform and components.
// Objects are owned by the engine and freed at the end of the frame in which they are destroyed.
class GameObject : public Object {
 public:
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Engine& engine() const { return engine_; }

  void SetActive(bool active);
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  // Turns true when the flush marks the object, not when Destroy is called; until then lookups
  // still return it.
  bool isDestroying() const { return destroying_; }
  // DontDestroyOnLoad sets this on the root, so a child kept alive by its root may answer false.
  bool survivesSceneLoad() const { return survives_; }
  bool CompareTag(const std::string& t) const { return tag == t; }

  template <class T, class... A>
  T& AddComponent(A&&... args) {
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    // Taken before the move, which leaves owned empty.
    T& component = *owned;
    Attach(std::move(owned));
    return component;
  }

  // Matches by dynamic_cast, so T may be a base class or interface; the first match in components_
  // order wins, and components being destroyed are passed over.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->isDestroying()) return typed;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_)
      if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->isDestroying()) found.push_back(typed);
    return found;
  }
  // Depth-first, this object first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    // Applied again at each level of the recursion, so an inactive child hides its whole branch.
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform_.children())
      if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive);
    return found;
  }
  // Starts at this object itself and takes no account of whether objects are active.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* found = t->gameObject().GetComponent<T>()) return found;
    return nullptr;
  }

  // The raw list, which still includes components that are being destroyed.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Engine;
  friend class Transform;
  GameObject(Engine& engine, std::string objectName);

  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    // One shared vector is filled through the recursion, parents ahead of their children.
    if (!includeInactive && !activeInHierarchy()) return;
    for (T* c : GetComponents<T>()) found.push_back(c);
    for (Transform* child : transform_.children()) child->gameObject().CollectInChildren(found, includeInactive);
  }
  void Attach(std::unique_ptr<Component> component);
  void OnParentChanged();

  Engine& engine_;
  // Declared before components_, so it is built earlier and outlives them when the object is
  // freed.
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  bool active_ = true;
  // Set on the whole tree below a destroyed object, unlike queuedForDestroy_, which marks just the
  // object passed to Destroy.
  bool destroying_ = false;
  bool queuedForDestroy_ = false;  // Destroy was called; freed at the end of the frame
  // Read only for objects without a parent when scenes switch.
  bool survives_ = false;
  std::uint64_t serial_ = 0;  // creation order: the order components start in
};

}  // namespace sky

// Defined here because they need the complete GameObject; code that calls them must include this
// header.
template <class T>
T* sky::Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
template <class T>
T* sky::Component::GetComponentInParent() const {
  return owner_->GetComponentInParent<T>();
}
template <class T>
T* sky::Component::GetComponentInChildren(bool includeInactive) const {
  return owner_->GetComponentInChildren<T>(includeInactive);
}
