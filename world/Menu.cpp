#include "world/Menu.h"

#include <algorithm>

#include "persistence/AutoSave.h"
#include "persistence/GameStore.h"
#include "persistence/StoredKeys.h"
#include "platform/core/Device.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "world/BackKeyPanels.h"
#include "world/BuildInfo.h"
#include "world/LevelController.h"
#include "world/LevelManager.h"
#include "world/WorldSounds.h"

namespace sky {
namespace {

void ShowMenuObject(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

bool IsShown(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }

// Whether `object` is `target` or lies inside it.
bool IsWithin(const GameObject* object, const Ref<GameObject>& target) {
  if (!target) return false;
  // Walks up the parents, because a raycast may hit a label or image inside the button and not the
  // button itself.
  for (const Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
    if (&t->gameObject() == target.get()) return true;
  return false;
}

}  // namespace

bool Menu::isExitPanelOpen() const { return IsShown(PanelExit); }

void Menu::Update() {
  if (Input::GetPointerDown()) {
    const Vector3 pointer = Input::pointerPosition();
    bool onRateGames = false;
    for (const RaycastResult& hit : EventSystem::current().RaycastAll({pointer.x, pointer.y}))
      onRateGames = onRateGames || IsWithin(hit.gameObject, btnRateGame) || IsWithin(hit.gameObject, btnRateGameAll);
    // A press on the rating buttons leaves them as they are, so the button under the pointer is
    // not hidden before its click arrives. Other presses fold the choice away, unless the
    // daily-reward canvas is shown.
    if (onRateGames) return;
    if (!IsShown(canvasDailyReward)) CollapseRateGames();
  }
  if (Input::BackKeyDown()) BackKey();
}

void Menu::CollapseRateGames() {
  ShowMenuObject(btnRateGame, true);
  ShowMenuObject(btnRateGameAll, false);
}

// The back key closes what is open on top (the calendar, the settings, the shop, a leaderboard, the landmark panel,
// the exit panel itself) and otherwise asks to leave.
void Menu::BackKey() {
  if (BackKeyPanels::ActOnTopmostNow()) return;
  if (BuildInfo* info = BuildInfo::Instance.get(); info && info->isOpened) {
    info->ClosePanel();
    return;
  }
  if (isExitPanelOpen()) {
    ClosePanelExit();
    return;
  }
  PlayTapSound();
  ShowMenuObject(PanelExit, true);
}

void Menu::Play() {
  PlayTapSound();
  AutoSave* save = AutoSave::Instance.get();
  LevelManager* manager = LevelManager::Instance.get();
  if (!manager || manager->SceneName.empty()) return;
  const bool gameInProgress = save && !save->RecordFor(manager->SceneName).isGameOver;
  manager->isOnlyLevelGame = false;
  if (!gameInProgress) {
    StartNextLandmark();
  } else if (GameStore::GetBool(Keys::OpenLevelId(manager->CurrentLevelID))) {
    SceneManager::LoadScene(manager->SceneName);
    save->isLoadSave = true;
  }
}

// The landmark after the last built one of the shown level; with every landmark built, the level's first landmark
// is built again as a replay, which leaves the level's progress and save as they are.
void Menu::StartNextLandmark() {
  LevelController* map = levelController.get();
  LevelManager* manager = LevelManager::Instance.get();
  Level* level = map ? map->FindLevel(map->CurrentLevel) : nullptr;
  if (!level || !GameStore::GetBool(Keys::OpenLevelId(level->ID)) || level->BuildLevels.empty()) return;
  const int count = static_cast<int>(level->BuildLevels.size());
  const bool complete = map->indexEndBuild >= count;
  const int index = complete ? 0 : std::max(0, map->indexEndBuild);
  const BuildLevel& landmark = level->BuildLevels[static_cast<std::size_t>(index)];
  manager->SceneName = level->sceneName;
  manager->LoadRotationLevel = landmark.StartRotationLevel;
  manager->LoadFloor = landmark.StartFloorForLevel;
  manager->IDBuild = landmark.IDBuild;
  manager->isLoadBuilLevel = true;
  manager->isOnlyLevelGame = complete;
  SceneManager::LoadScene(manager->SceneName);
}

// Every replay of a built landmark ends in the menu: from here on, boards save again.
void Menu::Start() {
  if (LevelManager* manager = LevelManager::Instance.get()) manager->isOnlyLevelGame = false;
}

void Menu::PlayRateGame() {
  // The rating game's save is loaded before its scene is, and under the same name.
  if (AutoSave* save = AutoSave::Instance.get()) save->Load(kRatingScene);
  PlayTapSound();
  SceneManager::LoadScene(kRatingScene);
}

void Menu::PlayRateGame7x7() {
  if (AutoSave* save = AutoSave::Instance.get()) save->Load(kRatingScene7x7);
  PlayTapSound();
  SceneManager::LoadScene(kRatingScene7x7);
}

void Menu::ShowRateGames() {
  PlayTapSound();
  ShowMenuObject(btnRateGame, false);
  ShowMenuObject(btnRateGameAll, true);
}

void Menu::OpenPanelExit() {
  PlayTapSound();
  ShowMenuObject(PanelExit, true);
}

void Menu::ClosePanelExit() {
  PlayTapSound();
  ShowMenuObject(PanelExit, false);
}

void Menu::Exit() {
  PlayTapSound();
  Device::Quit();
}

void Menu::Tap() { PlayTapSound(); }

void Menu::OpenLeadeBoard() {
  ShowMenuObject(LeaderBoardPanel, true);
  ShowMenuObject(MainPanel, false);
  PlayTapSound();
  // The map's Update does not stop when panels change, so its swipes are switched off here;
  // CloseLeaderBoard has to switch them on again.
  LevelController::isEnable = false;
}

void Menu::CloseLeaderBoard() {
  ShowMenuObject(MainPanel, true);
  ShowMenuObject(LeaderBoardPanel, false);
  PlayTapSound();
  LevelController::isEnable = true;
}

}  // namespace sky
