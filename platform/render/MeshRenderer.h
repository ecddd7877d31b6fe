#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace sky {

// Holds the mesh that the MeshRenderer of the same object draws.
class MeshFilter : public Component {
 public:
  MeshFilter() = default;
  explicit MeshFilter(std::shared_ptr<Mesh> mesh) : mesh_(std::move(mesh)) {}

  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
  Mesh* mesh() const { return mesh_.get(); }

 private:
  std::shared_ptr<Mesh> mesh_;
};

// Draws the MeshFilter's mesh of its object with a material, when the object is active and the renderer enabled.
class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(std::shared_ptr<Material> material) : shared_(std::move(material)) {}

  // The shared material: changing it changes every renderer that shares it.
  const std::shared_ptr<Material>& sharedMaterial() const { return shared_; }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own material: a copy of the shared one made on the first call (a white material when
  // there is none); later calls return the same copy until SetSharedMaterial replaces it.
  Material& material();
  bool hasOwnMaterial() const { return own_ != nullptr; }
  // What is drawn: the own copy if made, else the shared material (may be null: nothing drawn).
  const Material* drawnMaterial() const { return own_ ? own_.get() : shared_.get(); }

  int sortingOrder = 0;  // among transparent surfaces, higher draws later
  bool castShadows = false;
  // Set by the game for a surface it knows to be covered from the camera by others: not drawn while set.
  bool hiddenFromView = false;

  Mesh* mesh() const;  // the MeshFilter's mesh of the same object, or null
  // World-space axis-aligned box around the mesh as placed by the transform (zero size at the position when no mesh).
  Bounds bounds() const;
  // Drawn this frame: active in hierarchy, enabled, with mesh and material, not hidden from view.
  bool isVisible() const;

 private:
  std::shared_ptr<Material> shared_;
  std::shared_ptr<Material> own_;
};

}  // namespace sky
