/*
 * Turns changes of an object's activity, parent or components into calls to its engine, which then
 * wakes, enables or disables the components concerned.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"

namespace sky {

GameObject::GameObject(Engine& engine, std::string objectName)
    : name(std::move(objectName)), engine_(engine), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject().active_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  engine_.ReconcileTree(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  // The owner must be set first, since the engine may run Awake before this returns.
  component->owner_ = this;
  components_.push_back(std::move(component));
  engine_.OnComponentAdded(*components_.back());
}

void GameObject::OnParentChanged() { engine_.ReconcileTree(*this); }

}  // namespace sky
