#include "board/FigureSpawner.h"

#include <algorithm>

#include "board/FigureDeal.h"
#include "board/Board.h"
#include "persistence/GameStore.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/tween/Tweens.h"
#include "presentation/SoundController.h"

namespace sky {
namespace {

bool BoardInTutorial() {
  const Board* board = Board::Instance.get();
  return board && board->isTutorial;
}

void SetShown(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void FigureSpawner::Awake() { Instance = this; }

void FigureSpawner::Start() {
  Spawn(false);
  if (!BoardInTutorial()) {
    SetShown(TextTutorial_1, false);
    SetShown(TextTutorial_2, false);
    SetShown(TextTutorial_3, false);
  }
}

void FigureSpawner::Spawn(bool isDetectLose) {
  if (BoardInTutorial()) {
    DealTutorial();  // the tutorial's figures always fit: no lose test
    return;
  }
  DealFromPool();
  if (isDetectLose)
    if (Board* board = Board::Instance.get()) board->DetectLose();
}

// Each slot draws a remaining pool entry uniformly and keeps it with the chance of its Range; the deal helper bounds
// the draws, so a pool with too few usable entries still ends its deal.
void FigureSpawner::DealFromPool() {
  Spawnfigures.clear();
  std::vector<float> ranges;
  ranges.reserve(figure.size());
  for (const FigureForSpawn& entry : figure) ranges.push_back(entry.Range);
  const std::vector<std::size_t> dealt = DealFigures(ranges, parentFigure.size());
  for (std::size_t slot = 0; slot < dealt.size(); ++slot)
    if (GameObject* offered = DealInto(slot, figure[dealt[slot]].figure)) Spawnfigures.emplace_back(offered);
  plantCount = 0;
}

void FigureSpawner::DealTutorial() {
  // The end deal leaves the counter on the last mission: the panel over it would otherwise read "(4/3)".
  if (countPlantTutorialThree <= 0) {
    GameStore::SetBool("isTutorial", true);
    SetShown(PanelEndTutorial, true);
    SetShown(TextTutorial_1, false);
    SetShown(TextTutorial_2, false);
    SetShown(TextTutorial_3, false);
    return;
  }
  if (TutorialText) TutorialText->text = "(" + std::to_string(currentMission) + "/3)";
  Spawnfigures.clear();
  constexpr std::size_t kTutorialSlot = 1;
  GameObject* offered = nullptr;
  if (countPlantTutorial > 0) {
    offered = DealInto(kTutorialSlot, figureForTutorial);
    if (Tutorial_1) Tutorial_1();
    ShowOnlyTutorialText(TextTutorial_1);
  } else if (countPlantTutorialTwo > 0) {
    offered = DealInto(kTutorialSlot, figureTwoForTutorial);
    ShowOnlyTutorialText(TextTutorial_2);
    if (Board* board = Board::Instance.get())
      board->SetTutorialStep(board->countTutorialStep() + 1);
  } else {
    offered = DealInto(kTutorialSlot, figureThreeForTutorial);
    ShowOnlyTutorialText(TextTutorial_3);
    if (Tutorial_3) Tutorial_3();
  }
  if (offered) Spawnfigures.emplace_back(offered);
  plantCount = 0;
  ++currentMission;
}

GameObject* FigureSpawner::DealInto(std::size_t slot, const Template& figureTemplate) {
  if (slot >= parentFigure.size() || !parentFigure[slot] || !figureTemplate) return nullptr;
  GameObject* offered = Instantiate(figureTemplate, &parentFigure[slot]->transform());
  if (offered) offered->transform().SetLocalScale(Vector3(kSlotScale));
  return offered;
}

void FigureSpawner::ShowOnlyTutorialText(const Ref<GameObject>& shown) {
  for (const Ref<GameObject>* text : {&TextTutorial_1, &TextTutorial_2, &TextTutorial_3})
    SetShown(*text, text == &shown);
}

void FigureSpawner::Plant(GameObject* gm) {
  std::erase_if(Spawnfigures, [gm](const Ref<GameObject>& offered) { return !offered || offered.get() == gm; });
  if (SoundController* sound = SoundController::Instance.get()) sound->PlayDropCube();
  if (BoardInTutorial()) {
    if (!TakeOneTutorialFigure()) {
      Debug::Log("EndTutorial");
      return;
    }
    // Bound to this spawner: a scene unloaded within the half second takes the call with it.
    Tweens::DelayedCall(kTutorialDealDelay, [self = Ref<FigureSpawner>(this)] {
      if (self) self->InvokeSpawn();
    }).SetTarget(*this);
    return;
  }
  if (plantCount++ == 2) Spawn(false);
}

bool FigureSpawner::TakeOneTutorialFigure() {
  for (int* count : {&countPlantTutorial, &countPlantTutorialTwo, &countPlantTutorialThree})
    if (*count > 0) {
      --*count;
      return true;
    }
  return false;
}

void FigureSpawner::RemoveFigure() {
  for (const Ref<GameObject>& offered : Spawnfigures)
    if (offered) Destroy(offered.get());
  Spawn(true);
}

void FigureSpawner::EndTutorial() { SceneManager::LoadScene("Main"); }

void FigureSpawner::Offer(const std::vector<Template>& figures) {
  // Out of the pointer's reach at once, not only at the end of the frame.
  for (const Ref<GameObject>& offered : Spawnfigures)
    if (offered) {
      offered->SetActive(false);
      Destroy(offered.get());
    }
  Spawnfigures.clear();
  for (std::size_t slot = 0; slot < figures.size(); ++slot)
    if (GameObject* offered = DealInto(slot, figures[slot])) Spawnfigures.emplace_back(offered);
  plantCount = 0;
}

}  // namespace sky
