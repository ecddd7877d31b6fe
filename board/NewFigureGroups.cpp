#include "board/NewFigureGroups.h"

#include "board/FigureSpawner.h"
#include "persistence/GameStore.h"
#include "platform/core/GameObject.h"
#include "presentation/SoundController.h"

namespace sky {

void NewFigureGroups::Start() {
  if (isStart) OpenPanelNewFigure(0);
}

void NewFigureGroups::OpenPanelNewFigure(int Level) {
  if (isAdded || Level < LevelActivate) return;
  isAdded = true;
  if (!GameStore::HasKey(StoredKey(idFigure)) && PanelNewFigure) PanelNewFigure->SetActive(true);
  if (isStart) return;
  if (FigureSpawner* spawner = FigureSpawner::Instance.get())
    spawner->figure.insert(spawner->figure.end(), prefabFigure.begin(), prefabFigure.end());
}

void NewFigureGroups::Submit() {
  GameStore::SetBool(StoredKey(idFigure), true);
  if (SoundController* sound = SoundController::Instance.get()) sound->PlayTap();
  if (PanelNewFigure) PanelNewFigure->SetActive(false);
}

}  // namespace sky
