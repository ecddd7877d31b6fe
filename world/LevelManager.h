#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "persistence/GameStore.h"
#include "persistence/StoredKeys.h"

namespace sky {

// Holds the chosen level and landmark across scene loads: the menu sets what the next level scene starts, the level
// scene reads it. One for the whole app; a second copy removes itself at creation.
class LevelManager : public Component {
 public:
  static inline Ref<LevelManager> Instance;
  int CurrentLevelID = 0;
  std::string SceneName;
  bool isLoadBuilLevel = false;
  float LoadRotationLevel = 0;
  int LoadFloor = 0;
  int IDBuild = 0;
  bool isOnlyLevelGame = false;

  void Awake() override;
  // Marks landmark `idBuild` of the current level as built.
  void OpenBuildForLevel(int idBuild);
};

}  // namespace sky
