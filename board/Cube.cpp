/*
 * Applying can be repeated whenever the id or the set changes, since it works from IdMaterial and
 * the material captured in Awake, not from the current look.
 */
#include "board/Cube.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/render/MaterialTheme.h"
#include "platform/render/MeshRenderer.h"

namespace sky {

void Cube::Awake() {
  // Must be read before the first swap, or the fallback would be the set's material.
  if (auto* renderer = GetComponent<MeshRenderer>()) ownMaterial_ = renderer->sharedMaterial();
  if (!isTutorialPreffab) ApplySelectedMaterial();
}

void Cube::ApplySelectedMaterial() {
  auto* renderer = GetComponent<MeshRenderer>();
  if (!renderer) return;
  if (std::shared_ptr<Material> equipped = MaterialTheme::Find(IdMaterial))
    renderer->SetSharedMaterial(std::move(equipped));
  else if (ownMaterial_)
    renderer->SetSharedMaterial(ownMaterial_);
}

}  // namespace sky
