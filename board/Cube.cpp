#include "board/Cube.h"

#include "economy/MaterilaLoading.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace sky {

void Cube::Awake() {
  if (!isTutorialPreffab) ApplySelectedMaterial();
}

void Cube::ApplySelectedMaterial() {
  if (auto* renderer = GetComponent<MeshRenderer>()) MaterilaLoading::ApplyEquippedMaterial(*renderer, IdMaterial);
}

}  // namespace sky
