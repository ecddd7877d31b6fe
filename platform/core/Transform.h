#pragma once
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace sky {

class GameObject;

// Placement of an object: local position, rotation and scale relative to its parent, and the
// ordered list of its children. World values are derived from the parent chain on first read and kept until this
// transform or one above it changes (a change marks the transform and everything below it stale).
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;
  ~Transform();

  GameObject& gameObject() const { return owner_; }

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkWorldStale();
  }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) {
    localRotation_ = glm::normalize(q);
    MarkWorldStale();
  }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkWorldStale();
  }
  Vector3 localEulerAngles() const { return EulerAngles(localRotation_); }
  void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Euler(degrees)); }

  Vector3 position() const;
  void SetPosition(Vector3 world);
  Quaternion rotation() const;
  void SetRotation(Quaternion world);
  Vector3 eulerAngles() const { return EulerAngles(rotation()); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(Euler(degrees)); }
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * Vec3::forward; }
  Vector3 right() const { return rotation() * Vec3::right; }
  Vector3 up() const { return rotation() * Vec3::up; }

  Matrix4 localMatrix() const;
  const Matrix4& localToWorldMatrix() const;
  Matrix4 worldToLocalMatrix() const;
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }

  void Translate(Vector3 worldOffset) { SetPosition(position() + worldOffset); }
  void Rotate(Vector3 axis, float degrees);  // about a local axis
  void Rotate(Vector3 eulerDegrees);         // local euler turn
  void LookAt(Vector3 worldTarget, Vector3 up = Vec3::up);

  Transform* parent() const { return parent_; }
  // Re-parents; with worldPositionStays the world position, rotation and (as far as possible) scale are kept.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  Transform* Find(const std::string& childName) const;  // direct children only
  bool IsChildOf(const Transform& other) const;          // true for itself too
  Transform& root();

 private:
  // The world values, derived together from the parent's.
  struct World {
    Matrix4 matrix{1};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 lossyScale{1};
  };
  const World& world() const;
  // Stale stays true below a stale transform (a transform is only refreshed after its parent), so marking can stop
  // at the first transform already stale.
  void MarkWorldStale();

  GameObject& owner_;
  Vector3 localPosition_{0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable World world_;
  mutable bool worldStale_ = true;
};

}  // namespace sky
