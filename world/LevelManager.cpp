/*
 * Keeps the first holder as the shared one and stores built landmarks under CurrentLevelID, which
 * must therefore be set before OpenBuildForLevel is called.
 */
#include "world/LevelManager.h"

#include "persistence/GameStore.h"
#include "persistence/StoredKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace sky {

void LevelManager::Awake() {
  if (Instance && Instance.get() != this) {
    Destroy(&gameObject());
    return;
  }
  Instance = this;
}

void LevelManager::OpenBuildForLevel(int idBuild) {
  GameStore::SetBool(Keys::OpenBuildId(idBuild, CurrentLevelID), true);
}

}  // namespace sky
