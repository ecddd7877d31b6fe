/*
 * Shows one country of the map at a time and steps between them in a ring. Awake settles which
 * country is current and GetInfo, run by Start, does a full refresh. After that Update passes
 * accepted swipes to Turn, which changes the name, counts, lock and save at once, while SwapGlobe
 * exchanges the globe itself a moment later. Both GetInfo and Turn copy the shown scene and level
 * ID to LevelManager, where Menu finds what to play. Unlocked and built states are read from
 * GameStore.
 */
#include "world/LevelController.h"

#include <string>
#include <utility>

#include "world/SwipeController.h"
#include "persistence/AutoSave.h"
#include "persistence/GameStore.h"
#include "persistence/StoredKeys.h"
#include "platform/input/Input.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "presentation/LocalizationManager.h"
#include "world/BuildInfo.h"
#include "world/ClickBuildController.h"
#include "world/LevelManager.h"
#include "world/MapBlockers.h"
#include "world/WorldSounds.h"

namespace sky {
namespace {

void ShowObject(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

bool IsUnlocked(int levelId) { return GameStore::GetBool(Keys::OpenLevelId(levelId)); }

bool IsBuilt(const BuildLevel& landmark, int levelId) {
  return GameStore::GetBool(Keys::OpenBuildId(landmark.IDBuild, levelId));
}

std::string Localized(const std::string& key) {
  const LocalizationManager* manager = LocalizationManager::instance.get();
  return manager ? manager->GetLocalizedValue(key) : LocalizationManager::kMissingText;
}

}  // namespace

// A stored level that no longer names one of the map's levels is read as absent, so the map never shows nothing.
void LevelController::Awake() {
  const int levels = static_cast<int>(Levels.size());
  const int stored = GameStore::GetInt(Keys::CurrentLevel);
  // With five levels a stored 7 is rejected and the first-run level is written in its place. With
  // no levels there is nothing to check against, so a stored value stands.
  if (GameStore::HasKey(Keys::CurrentLevel) && (levels == 0 || (stored >= 1 && stored <= levels))) {
    CurrentLevel = stored;
    return;
  }
  GameStore::SetInt(Keys::CurrentLevel, Keys::FirstRun::CurrentLevel);
  CurrentLevel = Keys::FirstRun::CurrentLevel;
  // The first-run country is unlocked here as well, otherwise the map would open on a locked
  // country with nothing to play.
  GameStore::SetBool(Keys::OpenLevelId(Keys::FirstRun::CurrentLevel), true);
}

void LevelController::Start() { GetInfo(); }

Level* LevelController::FindLevel(int id) {
  for (Level& level : Levels)
    if (level.ID == id) return &level;
  return nullptr;
}

void LevelController::GetInfo() {
  isEnable = true;
  levelAll = 0;
  levelComplete = 0;
  LevelManager* manager = LevelManager::Instance.get();
  if (manager) manager->CurrentLevelID = CurrentLevel;
  if (LevelName && LocalizationManager::instance) LevelName->font = LocalizationManager::instance->font;
  // The loop visits the other levels too: Turn later relies on their openLevel, and their globes
  // have to be hidden.
  for (Level& level : Levels) {
    if (!IsUnlocked(level.ID)) {
      level.openLevel = false;
      if (level.ID == CurrentLevel) ShowObject(Lock, true);
    } else {
      level.openLevel = true;
      if (level.ID == CurrentLevel) ShowObject(Lock, false);
    }
    if (level.ID != CurrentLevel) {
      ShowObject(level.Planet, false);
      continue;
    }
    if (manager) manager->SceneName = level.sceneName;
    ShowLandmarks(level);
    currenPlanet = level.Planet;
    if (currenPlanet) {
      const Vector3 angles = currenPlanet->transform().eulerAngles();
      currenPlanet->transform().SetEulerAngles({angles.x, level.angleLevel, angles.z});
    }
    ShowName(level);
  }
  ShowObject(currenPlanet, true);
  LoadShownSave();
  ShowCount();
}

// Adds to levelAll and levelComplete without clearing them, so the caller must zero both first.
// indexEndBuild ends one past the last built entry: with entries 0 and 2 built it is 3, which Menu
// takes as the index of the next landmark.
void LevelController::ShowLandmarks(Level& level) {
  indexEndBuild = 0;
  for (std::size_t i = 0; i < level.BuildLevels.size(); ++i) {
    BuildLevel& landmark = level.BuildLevels[i];
    ++levelAll;
    if (!IsBuilt(landmark, level.ID)) continue;
    ++levelComplete;
    ShowObject(landmark.Build, true);
    indexEndBuild = static_cast<int>(i) + 1;
    if (!landmark.Build) continue;
    if (ClickBuildController* click = landmark.Build->GetComponent<ClickBuildController>()) {
      click->KeyName = landmark.KeyNameBuild;
      click->KeyDescription = landmark.KeyDescriptionBuild;
      click->StartRotation = landmark.StartRotationLevel;
      click->SceneName = level.sceneName;
      click->Countfloor = landmark.StartFloorForLevel;
      click->IdBuild = landmark.IDBuild;
    }
  }
}

void LevelController::ShowName(const Level& level) {
  if (!LevelName) return;
  LevelName->text = Localized(level.keyLevelName);
  if (LocalizationManager::instance) LevelName->font = LocalizationManager::instance->font;
}

void LevelController::ShowCount() {
  if (!LevelCount) return;
  LevelCount->gameObject().SetActive(levelAll != 0);
  LevelCount->text = std::to_string(levelComplete) + "/" + std::to_string(levelAll);
}

// The save is picked by LevelManager's SceneName, so callers set that first. Menu's Play then
// reads the same scene's record to choose between resuming and starting a landmark.
void LevelController::LoadShownSave() const {
  AutoSave* save = AutoSave::Instance.get();
  const LevelManager* manager = LevelManager::Instance.get();
  if (save && manager && !manager->SceneName.empty()) save->Load(manager->SceneName);
}

bool LevelController::isBlocked() const {
  const BuildInfo* info = BuildInfo::Instance.get();
  return !isEnable || (info && info->isOpened) || MapBlockers::AnyOpenNow();
}

void LevelController::Update() {
  if (Input::GetPointerDown()) {
    pressAccepted_ = !isBlocked();
    if (pressAccepted_) press = Input::pointerPosition();
  }
  if (!Input::GetPointerUp()) return;
  const bool accepted = std::exchange(pressAccepted_, false);
  // Asked again at release because a panel may have opened while the pointer was held.
  if (!accepted || isBlocked()) return;
  const Vector3 release = Input::pointerPosition();
  const Vector2 drag{release.x - press.x, release.y - press.y};
  // The length counts both axes: a drag of (60, 80) measures exactly 100 and passes as a swipe.
  if (glm::length(drag) < kSwipePixels) return;
  switch (SwipeController::GetDragDirection(drag)) {
    case DraggedDirection::Left: NextLevel(); break;
    case DraggedDirection::Right: PreviousLevel(); break;
    default: break;
  }
}

void LevelController::NextLevel() { Turn(+1); }
void LevelController::PreviousLevel() { Turn(-1); }

void LevelController::Turn(int direction) {
  PlayTapSound();
  if (isRotate) return;
  levelAll = 0;
  levelComplete = 0;
  const int count = static_cast<int>(Levels.size());
  if (count == 0) return;
  CurrentLevel += direction;
  // A step past either end wraps: with five levels, 5 + 1 becomes 1 and 1 - 1 becomes 5.
  if (CurrentLevel > count) CurrentLevel = 1;
  if (CurrentLevel < 1) CurrentLevel = count;
  PlaySwipeSound();
  isRotate = true;

  // SwapGlobe clears isRotate half a second into a two-second turn, so a new turn can begin while
  // the former globe is still turning. Left running, that older turn would clear isRotate in the
  // middle of this one.
  Tweens::Kill(kTurnTag);
  const Ref<LevelController> self = this;
  if (currenPlanet) {
    Transform& globe = currenPlanet->transform();
    const Vector3 angles = globe.eulerAngles();
    Tweens::Rotate(globe, {angles.x, angles.y + 180.0f * static_cast<float>(direction), angles.z}, kTurnSeconds,
                   RotateMode::FastBeyond360)
        .SetId(kTurnTag)
        .OnComplete([self] {
          if (self) self->isRotate = false;
        });
  } else {
    isRotate = false;
  }
  // Counted in real time, so a changed time scale does not delay the swap. SwapGlobe reads
  // CurrentLevel when it fires, not when it is scheduled.
  Tweens::DelayedCall(kSwapSeconds, [self] {
    if (self) self->SwapGlobe();
  }, /*ignoreTimeScale=*/true).SetTarget(gameObject());

  Level* level = FindLevel(CurrentLevel);
  LevelManager* manager = LevelManager::Instance.get();
  if (level) {
    ShowLandmarks(*level);
    ShowName(*level);
    if (manager) manager->SceneName = level->sceneName;
    if (!level->openLevel) {
      ShowObject(Lock, true);
    } else {
      // Only an unlocked country is stored, so browsing past a locked one does not make it the
      // country shown at the next start.
      GameStore::SetInt(Keys::CurrentLevel, CurrentLevel);
      ShowObject(Lock, false);
    }
  }
  LoadShownSave();
  if (manager) manager->CurrentLevelID = CurrentLevel;
  ShowCount();
}

void LevelController::SwapGlobe() {
  const Level* level = FindLevel(CurrentLevel);
  // With no other globe to show, the current one stays and isRotate is left for the turn's own
  // completion to clear.
  if (!level || !level->Planet || level->Planet.get() == currenPlanet.get()) return;
  ShowObject(currenPlanet, false);
  currenPlanet = level->Planet;
  currenPlanet->SetActive(true);
  const Vector3 angles = currenPlanet->transform().eulerAngles();
  // An earlier turn may have left this globe at another angle, so its facing is set afresh
  // whenever it is swapped in.
  currenPlanet->transform().SetEulerAngles({angles.x, level->angleLevel, angles.z});
  isRotate = false;
}

}  // namespace sky
