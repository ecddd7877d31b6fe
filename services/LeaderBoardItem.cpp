/*
 * Decides once, in Start, whether the entry stays active, and forwards its tap to the games
 * service; without a GamesServiceManager only the tap sound is asked for.
 */
#include "services/LeaderBoardItem.h"

#include "persistence/GameStore.h"
#include "persistence/StoredKeys.h"
#include "platform/core/GameObject.h"
#include "services/GamesServiceManager.h"
#include "services/ServiceTexts.h"

namespace sky {

void LeaderBoardItem::Start() {
  if (!GameStore::GetBool(Keys::OpenBuildId(idBuild, idLevel))) gameObject().SetActive(false);
}

void LeaderBoardItem::OpenLeaderBoard() {
  service_texts::PlayTapSound();
  if (GamesServiceManager* manager = GamesServiceManager::Instance.get()) manager->OpenLeaderBoard(IdLeaderBoard);
}

}  // namespace sky
