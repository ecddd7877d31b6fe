/*
 * Picks the material a renderer draws with and places its mesh's box in the world. The mesh is
 * looked up through the object's MeshFilter on each call, so a swapped mesh is seen at once.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"

namespace sky {

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  shared_ = std::move(material);
  // Otherwise the old copy would keep hiding the new shared material, since drawnMaterial prefers
  // own_.
  own_.reset();
}

Material& MeshRenderer::material() {
  if (!own_) own_ = shared_ ? shared_->Clone() : std::make_shared<Material>("Default (Instance)");
  return *own_;
}

Mesh* MeshRenderer::mesh() const {
  const MeshFilter* filter = GetComponent<MeshFilter>();
  return filter ? filter->mesh() : nullptr;
}

Bounds MeshRenderer::bounds() const {
  const Mesh* m = mesh();
  const Transform& t = transform();
  if (!m) return {t.position(), Vec3::zero};
  const Bounds& local = m->bounds();
  const Matrix4 world = t.localToWorldMatrix();
  // The box of the transformed box: centre moves with the matrix, half sizes take the absolute linear part.
  const Vector3 center = Vector3(world * Vector4(local.center, 1));
  const Vector3 half = local.size * 0.5f;
  Vector3 extent{0};
  // Half sizes (2, 1, 1) turned 90 degrees about z give (1, 2, 1); without abs, negative entries
  // would shrink the box.
  for (int axis = 0; axis < 3; ++axis) extent += glm::abs(Vector3(world[axis])) * half[axis];
  return {center, extent * 2.f};
}

bool MeshRenderer::isVisible() const {
  return !hiddenFromView && isActiveAndEnabled() && mesh() != nullptr && drawnMaterial() != nullptr && !mesh()->indices().empty();
}

}  // namespace sky
