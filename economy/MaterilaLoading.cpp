/*
 * Fills in the stored choices and the catalogue where they are missing, then answers which
 * material a cube should wear. The equipped set's id is read from the store at each lookup, so a
 * newly equipped set counts from the next lookup on.
 */
#include "economy/MaterilaLoading.h"

#include "economy/MaterialCatalogue.h"
#include "persistence/Data_LoaderController.h"
#include "persistence/StoredKeys.h"
#include "platform/render/MeshRenderer.h"

namespace sky {

void MaterilaLoading::Awake() {
  Instance = this;
  if (!Data_LoaderController::HasKey(Keys::SelectedSetsId))
    Data_LoaderController::SetInt(Keys::SelectedSetsId, Keys::FirstRun::SelectedSetsId);
  for (int owned : Keys::FirstRun::OwnedSets) {
    // Tested set by set, so a value already stored for one is kept while the others are still
    // added.
    if (!Data_LoaderController::HasKey(Keys::Buy(owned))) Data_LoaderController::SetBool(Keys::Buy(owned), true);
  }
  if (Sets.empty()) Sets = GameMaterialSets();
}

std::shared_ptr<Material> FindSetMaterial(const std::vector<SetMt>& sets, int idSet, int idMaterial) {
  // The search runs on after a hit so that later entries win, but one without a material never
  // replaces an earlier find.
  std::shared_ptr<Material> found;
  for (const SetMt& set : sets) {
    if (set.idSet != idSet) continue;
    for (const MaterialSet& entry : set.materialSets) {
      if (entry.idMaterial == idMaterial && entry.material) found = entry.material;  // an empty entry draws nothing
    }
  }
  return found;
}

std::shared_ptr<Material> MaterilaLoading::EquippedMaterial(int idMaterial) {
  if (!Instance) return nullptr;
  return FindSetMaterial(Instance->Sets, Data_LoaderController::GetInt(Keys::SelectedSetsId), idMaterial);
}

bool MaterilaLoading::ApplyEquippedMaterial(MeshRenderer& renderer, int idMaterial) {
  std::shared_ptr<Material> material = EquippedMaterial(idMaterial);
  if (!material) return false;
  renderer.SetSharedMaterial(std::move(material));
  return true;
}

}  // namespace sky
