/*
 * Keeps a tree of transforms and derives their world values on demand. Setters change local values
 * and mark the subtree stale; the next world() call rebuilds matrix, rotation and scale together
 * from the parent's. World-space setters first convert into the parent's space, so only local
 * values are ever set directly. A transform's parent_ and its entry in that parent's children_
 * have to change together.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"

namespace sky {

// Unlinks in both directions so no pointer to this transform stays in the tree. Children are not
// deleted: they become roots with unchanged local values, so their world values have to be derived
// anew.
Transform::~Transform() {
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  for (Transform* child : children_) {
    child->parent_ = nullptr;
    child->MarkWorldStale();
  }
}

void Transform::MarkWorldStale() {
  if (worldStale_) return;
  worldStale_ = true;
  for (Transform* child : children_) child->MarkWorldStale();
}

const Transform::World& Transform::world() const {
  if (!worldStale_) return world_;
  if (parent_) {
    // Recurses up to the nearest fresh ancestor, so the parent is fresh before this transform is,
    // which MarkWorldStale relies on when it stops early.
    const World& above = parent_->world();
    world_.matrix = above.matrix * localMatrix();
    world_.rotation = glm::normalize(above.rotation * localRotation_);
    // Multiplied axis by axis without regard to rotation: 2 above and 3 here give 6 on x even if
    // this transform is turned.
    world_.lossyScale = above.lossyScale * localScale_;
  } else {
    world_.matrix = localMatrix();
    world_.rotation = localRotation_;
    world_.lossyScale = localScale_;
  }
  worldStale_ = false;
  return world_;
}

Matrix4 Transform::localMatrix() const {
  // A point is scaled first, then rotated, then moved: with scale 2, no rotation and position x =
  // 5, local x = 1 lands at 7.
  Matrix4 m = glm::translate(Matrix4(1), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

const Matrix4& Transform::localToWorldMatrix() const { return world().matrix; }

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const { return world().rotation; }

void Transform::SetRotation(Quaternion world) {
  // World rotation is parent times local, so the parent's inverse goes on the left.
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

Vector3 Transform::lossyScale() const { return world().lossyScale; }

Vector3 Transform::TransformPoint(Vector3 local) const {
  return Vector3(localToWorldMatrix() * Vector4(local, 1));
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  return Vector3(worldToLocalMatrix() * Vector4(world, 1));
}

void Transform::Rotate(Vector3 axis, float degrees) { SetLocalRotation(localRotation_ * AngleAxis(degrees, axis)); }

void Transform::Rotate(Vector3 eulerDegrees) { SetLocalRotation(localRotation_ * Euler(eulerDegrees)); }

void Transform::LookAt(Vector3 worldTarget, Vector3 up) {
  Vector3 dir = worldTarget - position();
  if (glm::length(dir) < 1e-6f) return;
  SetRotation(LookRotation(dir, up));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
  // Read before the links change; afterwards these calls would answer relative to the new parent.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  MarkWorldStale();
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vector3 parentScale = parent_ ? parent_->lossyScale() : Vec3::one;
    // Undoes the parent's scale per axis: world 6 under a parent of 2 becomes local 3. An axis
    // where the parent is 0 cannot be divided and takes the world value as it is.
    SetLocalScale(Vector3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                          parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                          parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z));
  }
  owner_.OnParentChanged();
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // Clamped after the removal, so the index counts the other siblings only: moving A to 2 in A, B,
  // C gives B, C, A.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(parent_->childCount());
}

Transform* Transform::Find(const std::string& childName) const {
  for (Transform* c : children_)
    if (c->gameObject().name == childName) return c;
  return nullptr;
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

}  // namespace sky
