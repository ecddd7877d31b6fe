#pragma once
#include <string>
#include <vector>

#include "board/FigureForSpawn.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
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
  // The announcement was acknowledged (the moment of the tap sound); the scene connects the sound.
  Event<> acknowledged;

  // The stored flag of an acknowledged announcement: "NewFigure" and the group number.
  static std::string StoredKey(int idFigure) { return "NewFigure" + std::to_string(idFigure); }

  void Awake() override { Instance = this; }
  void Start() override;

  // Called with the number of the building shown: from LevelActivate on, the group joins the pool, once per scene.
  void OpenPanelNewFigure(int Level);
  void Submit();
  // Every group of the scene, not only the one in Instance: a level may widen its pool more than once.
  static void OpenPanelsNewFigure(int Level);
  // The panel's button: every group that announced itself in this scene is acknowledged.
  static void SubmitShown();

  bool added() const { return isAdded; }
  bool announced() const { return isAnnounced; }

 private:
  bool isAdded = false;
  bool isAnnounced = false;
};

}  // namespace sky
