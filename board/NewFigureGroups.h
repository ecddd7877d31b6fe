#pragma once
#include <string>
#include <vector>

#include "board/FigureForSpawn.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sky {

class GameObject;

// A group of figure kinds that joins the spawner's pool from a given building on, and announces itself once in a
// panel until the player has acknowledged it.
class NewFigureGroups : public Component {
 public:
  static inline Ref<NewFigureGroups> Instance;

  Ref<GameObject> PanelNewFigure;
  int idFigure = 0;
  int LevelActivate = 0;
  std::vector<FigureForSpawn> prefabFigure;
  bool isStart = false;

  // The stored flag of an acknowledged announcement: "NewFigure" and the group number.
  static std::string StoredKey(int idFigure) { return "NewFigure" + std::to_string(idFigure); }

  void Awake() override { Instance = this; }
  void Start() override;

  // Called with the number of the building shown: from LevelActivate on, the group joins the pool, once per scene.
  void OpenPanelNewFigure(int Level);
  void Submit();

  bool added() const { return isAdded; }

 private:
  bool isAdded = false;
};

}  // namespace sky
