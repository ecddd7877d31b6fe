#include "world/RotateController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "persistence/AutoSave.h"
#include "persistence/GameStore.h"
#include "persistence/StoredKeys.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "presentation/LocalizationManager.h"
#include "presentation/SoundController.h"
#include "services/AnalyticsManager.h"
#include "world/BoardLink.h"
#include "world/GameController.h"
#include "world/LevelManager.h"
#include "world/PanelInfo.h"
#include "world/PauseController.h"

namespace sky {
namespace {

constexpr float kQuaternionPi = 3.1415927f;
constexpr float kDegreesPerRadian = 180.f / kQuaternionPi;

bool isBoardStillLoading() {
  const LevelManager* level = LevelManager::Instance.get();
  const AutoSave* save = AutoSave::Instance.get();
  return (level && level->isLoadBuilLevel) || (save && save->isLoadSave);
}

float TowerHeightMetres() {
  return static_cast<float>(BoardLink::Current().CountFloor() * 4);
}

SoundController* SequenceSound() { return SoundController::Instance.get(); }

void AnnounceNewFigures(int idBuild) {
  if (const BoardLink& board = BoardLink::Current(); board.announceNewFigures) board.announceNewFigures(idBuild);
}

}  // namespace

float RotateController::ConvertQuant2Euler(float quantX, float quantY, float quantZ, float quantW, int convType) {
  const float x = quantX, y = quantY, z = quantZ, w = quantW;
  switch (convType) {
    case 1:
      return std::atan2(2 * x * z + 2 * y * w, 1 - 2 * y * y - 2 * z * z) * kDegreesPerRadian;
    case 2: {
      const float degrees = std::atan2(2 * y * z + 2 * x * w, 1 - 2 * x * x - 2 * z * z) * kDegreesPerRadian;
      return degrees < 0 ? 360 - std::fabs(degrees) : degrees;
    }
    case 3:
      return std::asin(std::clamp(2 * x * y + 2 * z * w, -1.f, 1.f)) * kDegreesPerRadian;
    default:
      return 0;
  }
}

// A restored board takes up its landmark and the turns it still had; a fresh landmark is the one chosen on the map.
// A record that holds no game, or the fresh record of a level never saved (no floors and no turns), restores nothing.
void RotateController::Awake() {
  Instance = this;
  const LevelManager* level = LevelManager::Instance.get();
  AutoSave* save = AutoSave::Instance.get();
  if (level && level->isLoadBuilLevel) {
    indexActive = level->IDBuild - 1;
  } else if (save && save->isLoadSave) {
    const JsonSave& record = save->RecordFor(SceneManager::ActiveSceneName());
    if (!HoldsGameToResume(record)) return;
    indexActive = record.indexBuild;
    if (record.floor > 0 || record.currentStep > 0) {
      currentStep = record.currentStep;
      isCurrentStep = true;
    }
  }
}

void RotateController::Start() { GetInfoBuild(); }

RotationObject* RotateController::Current() {
  if (RotationObjects.empty()) return nullptr;
  return &RotationObjects[static_cast<std::size_t>(std::clamp(indexActive, 0, int(RotationObjects.size()) - 1))];
}

const RotationObject* RotateController::CurrentLandmark() const {
  return const_cast<RotateController*>(this)->Current();
}

float RotateController::SphereAngle() const {
  if (!SpheraMap) return 0;
  const Quaternion q = SpheraMap->transform().rotation();
  return ConvertQuant2Euler(q.x, q.y, q.z, q.w, 2);
}

void RotateController::SetSphereAngle(float degrees) {
  if (SpheraMap) SpheraMap->transform().SetEulerAngles({degrees, 0, 0});
}

void RotateController::RotationInSave(Quaternion rotation) {
  if (SpheraMap) SpheraMap->transform().SetRotation(rotation);
}

void RotateController::GetInfoBuild() {
  if (RotationObjects.empty()) return;
  indexActive = std::clamp(indexActive, 0, static_cast<int>(RotationObjects.size()) - 1);
  for (RotationObject& landmark : RotationObjects) landmark.CurrentBuild = false;
  RotationObject& landmark = RotationObjects[static_cast<std::size_t>(indexActive)];
  landmark.CurrentBuild = true;
  AnalyticsManager::BuildLevel(indexActive);

  currentRotationStep = landmark.Rotation;
  if (!isCurrentStep) currentStep = landmark.StepRotation;
  isCurrentStep = false;
  ShowLandmark(landmark);
  if (const BoardLink& board = BoardLink::Current(); board.showTowerHeight) board.showTowerHeight(TowerHeightMetres());

  if (isNextCountryOpen) {
    isNextCountryOpen = false;
    if (PanelInfo* panels = PanelInfo::Instance.get()) panels->OpenPanelNextCountry();
  }
  // A board restored with this landmark's floors all done (the player left while its end panel was shown) shows
  // the end panel again, so the landmark can still be continued from.
  if (currentStep <= 0) FinishLandmark(/*isReopened=*/true);
}

void RotateController::ShowLandmark(const RotationObject& landmark) {
  currentKeyName = landmark.Info.NameKey;
  currentKeyDescription = landmark.Info.DescriptionKey;
  currentIdLeaderBoard = landmark.Info.IdLeaderBoard;
  const LocalizationManager* manager = LocalizationManager::instance.get();
  if (CurrentLevelName) {
    CurrentLevelName->text =
        manager ? manager->GetLocalizedValue(currentKeyName) : LocalizationManager::kMissingText;
    if (manager) CurrentLevelName->font = manager->font;
  }
  if (CurrentCountLevel)
    CurrentCountLevel->text =
        "[" + std::to_string(indexActive) + "/" + std::to_string(RotationObjects.size()) + "]";
  const BoardLink& board = BoardLink::Current();
  if (board.showLandmarkHeight) board.showLandmarkHeight(landmark.Info.Height, TowerHeightMetres());
  AnnounceNewFigures(landmark.IdBuild);
}

// A floor completed while this landmark takes no more turns (its floors are done, or the jump to the next one is
// under way) belongs to the next landmark: its turn waits until that landmark is set up.
void RotateController::Rotation(bool isJumping) {
  if (isBoardStillLoading()) return;
  if (!isJumping && (isJumpRunning_ || isLevelFinished_ || currentStep <= 0)) {
    DeferFloorTurn();
    return;
  }
  isTranslate = false;
  float target = SphereAngle() - currentRotationStep;
  if (target < 0) {
    isTranslate = true;
    target += 360;
  }
  angle = target;
  // A turn that starts before the last one has ended takes over what that one still had to cover.
  turnTarget_ = (isRotate ? std::max(0.f, turnTarget_ - turned_) : 0.f) + currentRotationStep;
  turned_ = 0;
  isRotate = true;
  jumpimg = isJumping;
  --currentStep;
  if (SoundController* sound = SequenceSound()) sound->PlayJump();
  if (currentRotationStep <= 0) EndTurn();
}

// The turn runs at the landmark's pace (its size in about two seconds) and ends once the increments add up to it,
// the last increment cut to what is left, so a turn never runs on past its end whatever angles it crosses.
void RotateController::AllowTapsDuringTurn() const { GameController::ReleaseTaps(); }

bool RotateController::isEndPanelShown() const {
  const PanelInfo* panels = PanelInfo::Instance.get();
  return panels && panels->PanelOpen && panels->PanelOpen->activeInHierarchy();
}

bool RotateController::holdsBoardInput() const { return isJumpRunning_ || isLevelFinished_ || isEndPanelShown(); }

RotateController::Place RotateController::SettledPlace() const {
  Place place{indexActive, currentStep, SpheraMap ? SpheraMap->transform().rotation() : IdentityRotation(), false};
  if (isLevelFinished_) place.isLevelFinished = true;
  if (!isJumpRunning_ || RotationObjects.empty()) return place;
  const int last = static_cast<int>(RotationObjects.size()) - 1;
  const int current = std::clamp(indexActive, 0, last);
  if (current == last) {
    place.isLevelFinished = true;
    return place;
  }
  const RotationObject& next = RotationObjects[static_cast<std::size_t>(current + 1)];
  place.indexBuild = current + 1;
  place.currentStep = next.StepRotation - pendingFloorTurns_;
  place.sphereRotation =
      Euler(RotationObjects[static_cast<std::size_t>(current)].EndJumpRotation, 0, 0);
  return place;
}

void RotateController::Update() {
  if (!isRotate) return;
  AllowTapsDuringTurn();
  const float speed = std::max(currentRotationStep, 0.f) / kTurnSeconds;
  const float increment = std::min(speed * Time::deltaTime, turnTarget_ - turned_);
  if (SpheraMap && increment > 0) SpheraMap->transform().Rotate(Vector3(1, 0, 0), -increment);
  turned_ += std::max(increment, 0.f);
  if (turned_ >= turnTarget_) EndTurn();
}

void RotateController::EndTurn() {
  isRotate = false;
  AllowTapsDuringTurn();
  RotationObject* landmark = Current();
  if (!landmark) return;
  if (jumpimg)
    SetSphereAngle(landmark->EndJumpRotation);
  else if (currentStep <= 0)
    FinishLandmark();
}

void RotateController::FinishLandmark(bool isReopened) {
  const RotationObject* landmark = Current();
  if (!landmark) return;
  SetSphereAngle(landmark->EndRotation);
  PanelInfo* panels = PanelInfo::Instance.get();
  if (!panels) return;
  if (panels->ShowModel) panels->ShowModel(landmark->Info.model);
  if (isReopened) {
    panels->ReopenPanel(currentKeyName, currentKeyDescription, currentIdLeaderBoard);
    return;
  }
  panels->OpenPanel(currentKeyName, currentKeyDescription, currentIdLeaderBoard);
  if (SoundController* sound = SequenceSound()) sound->PlayLandmarkDone();
}

// Runs once per finished landmark: further presses are ignored until the jump has landed, and the board takes no
// input until the next landmark is shown, so no floor can be finished in between.
void RotateController::JumpBuild() {
  if (isJumpRunning_ || isLevelFinished_) return;
  LevelManager* level = LevelManager::Instance.get();
  if (level && level->isOnlyLevelGame) {
    isJumpRunning_ = true;
    SceneManager::LoadScene(PanelInfo::kMenuScene);
    return;
  }
  RotationObject* landmark = Current();
  if (!landmark || currentStep > 0) return;
  isJumpRunning_ = true;
  GameController::IsDisableTap = true;
  if (PanelInfo* panels = PanelInfo::Instance.get()) panels->ClosePanel();

  currentRotationStep = landmark->JumpRotation;
  if (level) level->OpenBuildForLevel(landmark->IdBuild);
  AnnounceNewFigures(landmark->IdBuild);
  if (landmark->IdBuild == indexBuildForUnlockNextCountry) {
    GameStore::SetBool(Keys::OpenLevelId((level ? level->CurrentLevelID : 0) + 1), true);
    isNextCountryOpen = true;
  }
  if (SpheraMap) {
    Transform& sphere = SpheraMap->transform();
    Tweens::LocalJump(sphere, sphere.localPosition(), kJumpPower, 1, kJumpSeconds).OnComplete([this] { LandJump(); });
  } else {
    Tweens::DelayedCall(kJumpSeconds, [this] { LandJump(); }).SetTarget(gameObject());
  }
  Rotation(true);
}

void RotateController::LandJump() {
  if (ParticleDown) ParticleDown->Play();
  if (SoundController* sound = SequenceSound()) sound->PlayStoneDrop();
  isRotate = false;
  const bool hasNext = indexActive + 1 < static_cast<int>(RotationObjects.size());
  if (!hasNext) {
    // The level's last landmark: there is none to set up, the country is complete.
    isLevelFinished_ = true;
    isJumpRunning_ = false;
    PanelInfo* panels = PanelInfo::Instance.get();
    if (panels) panels->OpenPanelLevelComplete();
    if (isNextCountryOpen && panels) panels->OpenPanelNextCountry();
    isNextCountryOpen = false;
    return;
  }
  if (RotationObject* landmark = Current()) landmark->CurrentBuild = false;
  ++indexActive;
  isJumpRunning_ = false;
  GetInfoBuild();
  GameController::ReleaseTaps();
  for (int pending = std::exchange(pendingFloorTurns_, 0); pending > 0; --pending) Rotation(false);
}

}  // namespace sky
