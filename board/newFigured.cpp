/*
 * Announces a figure group and appends its kinds to the spawner's pool, where later deals can draw
 * them. The stored flag that Submit sets silences the panel only; the figures join whether or not
 * it is set.
 */
#include "board/newFigured.h"

#include "board/spawnFigure.h"
#include "persistence/Data_LoaderController.h"
#include "platform/core/GameObject.h"
#include "presentation/SoundController.h"

namespace sky {

void newFigured::Start() {
  if (isStart) OpenPanelNewFigure(0);
}

void newFigured::OpenPanelNewFigure(int Level) {
  if (isAdded || Level < LevelActivate) return;
  isAdded = true;
  if (!Data_LoaderController::HasKey(StoredKey(idFigure)) && PanelNewFigure) PanelNewFigure->SetActive(true);
  // A group with isStart only announces itself; its figures are not appended here.
  if (isStart) return;
  if (spawnFigure* spawner = spawnFigure::Instance.get())
    spawner->figure.insert(spawner->figure.end(), prefabFigure.begin(), prefabFigure.end());
}

void newFigured::Submit() {
  Data_LoaderController::SetBool(StoredKey(idFigure), true);
  if (SoundController* sound = SoundController::Instance.get()) sound->PlayTap();
  if (PanelNewFigure) PanelNewFigure->SetActive(false);
}

}  // namespace sky
