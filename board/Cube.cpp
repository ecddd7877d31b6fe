#include "board/Cube.h"

#include "economy/MaterilaLoading.h"
#include "persistence/Data_LoaderController.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace sky {

void Cube::Awake() {
  if (!isTutorialPreffab) ApplySelectedMaterial();
}

void Cube::ApplySelectedMaterial() {
  MaterilaLoading* loading = MaterilaLoading::Instance.get();
  auto* renderer = GetComponent<MeshRenderer>();
  if (!loading || !renderer) return;
  const int selected = Data_LoaderController::GetInt("SelectedSetsId");
  for (const SetMt& set : loading->Sets) {
    if (set.idSet != selected) continue;
    for (const MaterialSet& entry : set.materials)
      if (entry.idMaterial == IdMaterial && entry.material) renderer->SetSharedMaterial(entry.material);
  }
}

}  // namespace sky
