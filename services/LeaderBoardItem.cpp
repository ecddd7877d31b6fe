/*
 * Hides its own entry at start unless the stored flag for its building and level is set; without a
 * PlayServiceManager its button gives only the tap sound.
 */
#include "services/LeaderBoardItem.h"

#include "persistence/Data_LoaderController.h"
#include "persistence/StoredKeys.h"
#include "platform/core/GameObject.h"
#include "services/PlayServiceManager.h"
#include "services/ServiceTexts.h"

namespace sky {

void LeaderBoardItem::Start() {
  if (!Data_LoaderController::GetBool(Keys::OpenBuildId(idBuild, idLevel))) gameObject().SetActive(false);
}

void LeaderBoardItem::OpenLeaderBoard() {
  service_texts::PlayTapSound();
  if (PlayServiceManager* manager = PlayServiceManager::Instance.get()) manager->OpenLeaderBoard(IdLeaderBoard);
}

}  // namespace sky
