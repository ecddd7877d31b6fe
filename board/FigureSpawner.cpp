#include "board/FigureSpawner.h"

#include <algorithm>

#include "board/Figure.h"
#include "board/core/FigureDeal.h"
#include "persistence/AutoSave.h"
#include "platform/core/Random.h"
#include "board/Board.h"
#include "persistence/GameStore.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/tween/Tweens.h"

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

void FigureSpawner::Awake() {
  Instance = this;
  dealSeed_ = Random::Bits();
  dealStream_.Seed(dealSeed_);
}

// A rating game records its moves from its first deal; a resumed one takes up its record (and the deal where the
// record left it) when the record reaches the saved board, and otherwise goes unrecorded.
void FigureSpawner::BeginRecord() {
  const Board* board = Board::Instance.get();
  if (!board || !board->isRatingGame || board->isTutorial) return;
  const std::string scene = SceneManager::ActiveSceneName();
  // The board has started first: a resumed board is already rebuilt from the save that AutoSave still holds.
  AutoSave* save = AutoSave::Instance.get();
  if (save && board->isResumedGame()) {
    const JsonSave& record = save->RecordFor(scene);
    if (!(record.floor == 0 && record.FirstFloor.empty() && record.SecondFloor.empty())) {
      recorder_.TakeUp(scene, board->countBlock, record, dealStream_);
      return;
    }
  }
  recorder_.Begin(scene, board->countBlock, dealSeed_);
}

void FigureSpawner::Start() {
  BeginRecord();
  // A resumed board may have no room for its first deal: it is tested once the deal is there, whichever of the board
  // and the spawner started first (the rebuild's own test may have found no figures yet).
  const Board* board = Board::Instance.get();
  Spawn(board && board->isResumedGame());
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
  const std::vector<std::size_t> dealt = core::DealFigures(ranges, parentFigure.size(), dealStream_);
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

// The laid figure's slot and the cell of its top-left corner: the cells its cubes were laid on.
void FigureSpawner::RecordLay(GameObject& laid) {
  const Figure* figure = laid.GetComponent<Figure>();
  const Transform* parent = laid.transform().parent();
  if (!figure || !parent) return;
  int slot = -1;
  for (std::size_t s = 0; s < parentFigure.size(); ++s)
    if (parentFigure[s] && &parentFigure[s]->transform() == parent) slot = static_cast<int>(s);
  int column = -1, row = -1;
  for (const Ref<Cube>& c : figure->Cubes)
    if (const Cube* cube = c.get()) {
      const int x = static_cast<int>(cube->indexPos.x), z = static_cast<int>(cube->indexPos.y);
      column = column < 0 ? x : std::min(column, x);
      row = row < 0 ? z : std::min(row, z);
    }
  if (slot < 0 || column < 0 || row < 0) return;
  recorder_.Add({core::GameEvent::Kind::Lay, slot, column, row});
}

void FigureSpawner::Plant(GameObject* gm) {
  if (gm) RecordLay(*gm);
  std::erase_if(Spawnfigures, [gm](const Ref<GameObject>& offered) { return !offered || offered.get() == gm; });
  figureLaid.Invoke();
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
  recorder_.Add({core::GameEvent::Kind::Redeal});
  for (const Ref<GameObject>& offered : Spawnfigures)
    if (offered) Destroy(offered.get());
  Spawn(true);
}

void FigureSpawner::EndTutorial() { SceneManager::LoadScene("Main"); }

void FigureSpawner::Offer(const std::vector<Template>& figures) {
  recorder_.End();  // figures put in the slots by hand are not the game's deal: the game can no longer be replayed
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
