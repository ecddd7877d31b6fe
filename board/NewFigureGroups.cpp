/*
 * Widens the spawner's pool group by group as the building number shown rises. The static calls
 * walk the scene's groups and hand each one the number or the acknowledgement, while each group
 * remembers by itself whether it has opened and whether its panel still waits for the button.
 */
#include "board/NewFigureGroups.h"

#include "board/FigureSpawner.h"
#include "persistence/GameStore.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace sky {

void NewFigureGroups::Start() {
  if (isStart) OpenPanelNewFigure(0);
}

void NewFigureGroups::OpenPanelNewFigure(int Level) {
  if (isAdded || Level < LevelActivate) return;
  isAdded = true;
  if (!GameStore::HasKey(StoredKey(idFigure)) && PanelNewFigure) {
    PanelNewFigure->SetActive(true);
    isAnnounced = true;
  }
  // A start group may be announced like the others, but its kinds are not appended to the
  // spawner's list here.
  if (isStart) return;
  if (FigureSpawner* spawner = FigureSpawner::Instance.get())
    spawner->figure.insert(spawner->figure.end(), prefabFigure.begin(), prefabFigure.end());
}

void NewFigureGroups::OpenPanelsNewFigure(int Level) {
  for (NewFigureGroups* group : Engine::Current().FindObjectsOfType<NewFigureGroups>()) group->OpenPanelNewFigure(Level);
}

void NewFigureGroups::SubmitShown() {
  for (NewFigureGroups* group : Engine::Current().FindObjectsOfType<NewFigureGroups>())
    if (group->announced()) group->Submit();
}

void NewFigureGroups::Submit() {
  isAnnounced = false;
  GameStore::SetBool(StoredKey(idFigure), true);
  acknowledged.Invoke();
  if (PanelNewFigure) PanelNewFigure->SetActive(false);
}

}  // namespace sky
