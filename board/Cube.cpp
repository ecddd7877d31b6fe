#include "board/Cube.h"

#include "economy/MaterialLoader.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace sky {

void Cube::Awake() {
  if (auto* renderer = GetComponent<MeshRenderer>()) ownMaterial_ = renderer->sharedMaterial();
  if (!isTutorialPreffab) ApplySelectedMaterial();
}

void Cube::ApplySelectedMaterial() {
  auto* renderer = GetComponent<MeshRenderer>();
  if (!renderer || MaterialLoader::ApplyEquippedMaterial(*renderer, IdMaterial) || !ownMaterial_) return;
  renderer->SetSharedMaterial(ownMaterial_);
}

}  // namespace sky
