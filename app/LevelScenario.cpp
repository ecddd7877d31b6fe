/*
 * Builds the level member from the live RotateController each time a dump is printed. Without a
 * controller it returns nullopt, and ScenarioDump::Text then leaves the member out.
 */
#include "app/LevelScenario.h"

#include "app/ScenarioRunner.h"
#include "platform/json/Json.h"
#include "world/GameController.h"
#include "world/PanelInfo.h"
#include "world/RotateController.h"

namespace sky {
namespace {

std::optional<Json::Value> LevelMember() {
  const RotateController* rotate = RotateController::Instance.get();
  if (!rotate) return std::nullopt;
  Json::Value member;
  member["indexActive"] = rotate->indexActive;
  const RotationObject* landmark = rotate->CurrentLandmark();
  // 0 stands for no current landmark, so the key is present either way.
  member["IdBuild"] = landmark ? landmark->IdBuild : 0;
  member["currentStep"] = rotate->currentStep;
  member["sphereAngle"] = rotate->SphereAngle();
  member["isRotate"] = rotate->isRotate;
  member["isJumping"] = rotate->isJumping();
  member["isLevelFinished"] = rotate->isLevelFinished();
  member["IsDisableTap"] = GameController::IsDisableTap;
  // startTimer is absent, not zero, when there is no PanelInfo.
  if (const PanelInfo* panels = PanelInfo::Instance.get()) member["startTimer"] = panels->startTimer;
  return member;
}

}  // namespace

void AddLevelScenario(ScenarioRunner& runner) { runner.dump().Register("level", [] { return LevelMember(); }); }

}  // namespace sky
