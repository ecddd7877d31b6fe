/*
 * Decides which material a cube is drawn with under the equipped set. Awake prepares the stored
 * ids and the catalogue; later lookups read the selected id from the store each time, so a newly
 * equipped set counts from the next lookup on.
 */
#include "economy/MaterialLoader.h"

#include "economy/MaterialCatalogue.h"
#include "persistence/GameStore.h"
#include "persistence/StoredKeys.h"
#include "platform/render/MaterialTheme.h"
#include "platform/render/MeshRenderer.h"

namespace sky {

void MaterialLoader::Awake() {
  Instance = this;
  MaterialTheme::SetSource(&MaterialLoader::EquippedMaterial);
  // Only missing keys are seeded, so a set the player has chosen since survives the next scene.
  if (!GameStore::HasKey(Keys::SelectedSetsId))
    GameStore::SetInt(Keys::SelectedSetsId, Keys::FirstRun::SelectedSetsId);
  for (int owned : Keys::FirstRun::OwnedSets) {
    if (!GameStore::HasKey(Keys::Buy(owned))) GameStore::SetBool(Keys::Buy(owned), true);
  }
  if (Sets.empty()) Sets = GameMaterialSets();
}

std::shared_ptr<Material> FindSetMaterial(const std::vector<CubeSkin>& sets, int idSet, int idMaterial) {
  std::shared_ptr<Material> found;
  for (const CubeSkin& set : sets) {
    if (set.idSet != idSet) continue;
    for (const MaterialSet& entry : set.materialSets) {
      // An entry without a material does not displace an earlier match: material A followed by an
      // empty entry for the same id gives A.
      if (entry.idMaterial == idMaterial && entry.material) found = entry.material;  // an empty entry draws nothing
    }
  }
  return found;
}

std::shared_ptr<Material> MaterialLoader::EquippedMaterial(int idMaterial) {
  if (!Instance) return nullptr;
  return FindSetMaterial(Instance->Sets, GameStore::GetInt(Keys::SelectedSetsId), idMaterial);
}

bool MaterialLoader::ApplyEquippedMaterial(MeshRenderer& renderer, int idMaterial) {
  std::shared_ptr<Material> material = EquippedMaterial(idMaterial);
  if (!material) return false;
  renderer.SetSharedMaterial(std::move(material));
  return true;
}

}  // namespace sky
