#include <gtest/gtest.h>

#include <filesystem>

#include "board/FigureBuilder.h"
#include "board/FigureCatalogue.h"
#include "board/TutorialScript.h"
#include "scenes/TutorialSetup.h"
#include "persistence/AutoSave.h"
#include "persistence/BoardSaveFile.h"
#include "platform/core/SceneManager.h"
#include "tests/board/BoardFixture.h"

namespace sky {
namespace {

std::string ShippedText(const char* relative) {
  return Files::ReadAllText(std::string(SKYLOFT_DATA_DIR) + "/" + relative).value_or("");
}

// A board scene with the shipped tutorial: three slots, the script of its board size, a marker template, a pool of
// ordinary figures for after the tutorial. The tutorial starts with the first deal, as at scene start.
class TutorialTest : public testutil::BoardTest {
 protected:
  void StartTutorial(int countBlock) {
    BuildBoard(countBlock);
    FigureSpawner& spawner = *FigureSpawner::Instance;
    for (int slot = 0; slot < 3; ++slot) {
      GameObject* parent = NewObject("Spawn");
      parent->transform().SetPosition(Vector3(static_cast<float>(slot * 3 - 3), 0, -11));
      spawner.parentFigure.emplace_back(parent);
    }
    spawner.figure = {{FigureTemplate({{0, 0}}), 1, ""}, {FigureTemplate({{0, 0}, {1, 0}}), 1, ""},
                      {FigureTemplate({{0, 0}, {0, 1}}), 1, ""}};
    board->tutorialHand = [] { return NewObject("Hand"); };
    figures = ReadFigureCatalogue(ShippedText(kFigureCatalogueFile)).value;
    script = ReadTutorialScript(ShippedText(kTutorialScriptFile)).value;
    // Figures and their laid cubes keep their own layer, out of the board's ray.
    board->mask = LayerMask(1u << 0);
    ASSERT_TRUE(ApplyTutorialScript(script, figures, FigureLook{kFigureLayer, plainMaterial, 1}, *board, spawner));
    // As on a fresh install: the board runs the tutorial and nothing is stored as done.
    GameStore::SetBool("isTutorial", false);
    board->isTutorial = true;
    spawner.Spawn(false);
    Frames(1);
  }

  Figure* Offered() {
    for (const Ref<GameObject>& o : FigureSpawner::Instance->Spawnfigures)
      if (o) return o->GetComponent<Figure>();
    return nullptr;
  }
  // Drops the figure with its first cube over the cell.
  void DropFirstCubeOn(Figure& figure, int column, int row) {
    const Vector3 first = figure.Cubes.front()->transform().localPosition();
    const Vector3 at = HeldAt(column, row) - Vector3(first.x, 0, first.z);
    PressAt(figure, at);
    Release();
  }
  int Used(int column, int row) const {
    return board->takenTable()[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
  }
  bool AnyFullLine() const {
    for (const PlacedCube& f : board->firstFloor)
      if (f.cube && f.cube->isFullLine) return true;
    return false;
  }
  bool BoardSaved() const { return std::filesystem::exists(BoardSavePath(SceneManager::ActiveSceneName())); }

  static constexpr int kFigureLayer = 8;

  FigureCatalogue figures;
  TutorialScript script;
};

TEST_F(TutorialTest, EnteredOnlyOnAFreshInstall) {
  struct Case {
    const char* name;
    bool tutorialDone, firstBuildingOpened, entered;
  };
  const Case cases[] = {
      {"fresh install", false, false, true},
      {"tutorial stored as done", true, false, false},
      {"first building opened", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameStore::SetBool("isTutorial", c.tutorialDone);
    GameStore::SetBool("OpenBuildID_1LevelID_1", c.firstBuildingOpened);
    BuildBoard(9);
    EXPECT_EQ(board->isTutorial, c.entered);
    GameStore::SetBool("OpenBuildID_1LevelID_1", false);
    TearDown();
    SetUp();
  }
}

class ShippedLesson : public TutorialTest, public ::testing::WithParamInterface<int> {};

// The three missions on each board size: fill the gap to make lines, build on them, complete the floor; no coins, no
// save, and the tutorial stored as done at the end.
TEST_P(ShippedLesson, RunsThroughItsThreeMissions) {
  const int n = GetParam();
  const int centre = n / 2;
  StartTutorial(n);
  const int coins = Coins();
  GameObject* saveObject = Instantiate([] {
    GameObject* o = NewObject("Save");
    o->AddComponent<AutoSave>();
    return o;
  });
  AutoSave* save = saveObject->GetComponent<AutoSave>();
  save->floorObject = board;

  // Mission 1: the board is full but for the gap and a few open cells; no line is full yet.
  EXPECT_EQ(board->countTutorialStep(), 1);
  for (int c = centre - 1; c <= centre + 1; ++c)
    for (int r = centre - 1; r <= centre + 1; ++r) EXPECT_EQ(Used(c, r), 0) << c << "," << r;
  EXPECT_EQ(Taken(), n * n - 9 - (n == 9 ? 8 : 6));
  EXPECT_FALSE(AnyFullLine());
  for (const PlacedCube& f : board->firstFloor) EXPECT_EQ(f.cube->IdMaterial, 1);
  EXPECT_EQ(board->shownTutorialHands.size(), 1u) << "the hand over the gap";
  Figure* figure = Offered();
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(figure->gameObject().name, "Square3");
  DropFirstCubeOn(*figure, centre - 1, centre - 1);
  EXPECT_TRUE(board->shownTutorialHands.empty()) << "the hand is gone and so is its entry";
  Seconds(2);
  for (int c = centre - 1; c <= centre + 1; ++c) {
    EXPECT_TRUE(CubeAt(board->firstFloor, c, 0)->isFullLine) << "column " << c;
    EXPECT_TRUE(CubeAt(board->firstFloor, 0, c)->isFullLine) << "row " << c;
  }
  EXPECT_EQ(board->floorCount(), 0);

  // Mission 2: a line of five on the full row.
  EXPECT_EQ(board->countTutorialStep(), 2);
  figure = Offered();
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(figure->gameObject().name, "Line5H");
  DropFirstCubeOn(*figure, 0, centre);
  EXPECT_EQ(board->secondFloor.size(), 5u);
  Seconds(2);

  // Mission 3: the rest of the board is laid but for the corner, which completes the floor.
  EXPECT_EQ(board->countTutorialStep(), 3);
  EXPECT_EQ(Taken(), n * n - 3);
  figure = Offered();
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(figure->gameObject().name, "SmallCorner270");
  save->OnApplicationPause(true);
  DropFirstCubeOn(*figure, 0, 0);
  Seconds(3);
  EXPECT_EQ(board->floorCount(), 1);
  EXPECT_EQ(board->firstFloor.size(), 5u) << "the next floor became the current one";
  EXPECT_TRUE(GameStore::GetBool("isTutorial"));
  EXPECT_TRUE(FigureSpawner::Instance->Spawnfigures.empty());

  save->OnApplicationPause(true);
  board->Save();
  EXPECT_FALSE(BoardSaved()) << "the tutorial is never saved";
  EXPECT_EQ(Coins(), coins) << "the tutorial earns no coins";
}

INSTANTIATE_TEST_SUITE_P(BothBoards, ShippedLesson, ::testing::Values(9, 7));

TEST_F(TutorialTest, EachRecordFlagLaysItsCell) {
  StartTutorial(9);
  ASSERT_EQ(board->countTutorialStep(), 1);
  board->ClearedTutorial();
  Frames(1);
  const auto at = [&](int c, int r) {
    const Vector3 p = board->CellCentre(c, r);
    return Vector3(p.x, 0, p.z);
  };
  Tutorial marker{at(0, 0), 0, false, true, true};  // left open and marked: the marker wins
  Tutorial open{at(1, 0), 0, false, true, false};
  Tutorial hidden{at(2, 0), 0, true, false, false};
  Tutorial coloured{at(3, 0), 4, false, false, false};
  board->tutorialSet3 = {marker, open, hidden, coloured, Tutorial{at(3, 0), 7, false, false, false}};
  const std::size_t markers = board->shownTutorialHands.size();
  board->Tutorial_3();

  EXPECT_EQ(board->shownTutorialHands.size(), markers + 1);
  EXPECT_EQ(Used(0, 0), 0) << "a marker is no cube";
  EXPECT_EQ(Used(1, 0), 0);
  ASSERT_EQ(Used(2, 0), 1);
  EXPECT_FALSE(CubeAt(board->firstFloor, 2, 0)->gameObject().activeSelf());
  EXPECT_TRUE(CubeAt(board->firstFloor, 2, 0)->isUp) << "a hidden cube carries nothing";
  ASSERT_EQ(Used(3, 0), 1);
  EXPECT_EQ(CubeAt(board->firstFloor, 3, 0)->IdMaterial, 4) << "the first record of a cell counts";
  EXPECT_EQ(Taken(), 2) << "cells without a record stay empty in mission 3";
}

TEST_F(TutorialTest, ClearedTutorialWipesOnlyAtTheFirstStep) {
  for (int step : {1, 2, 3}) {
    SCOPED_TRACE(step);
    StartTutorial(9);
    board->SetTutorialStep(step);
    const int taken = Taken();
    board->ClearedTutorial();
    Frames(1);
    if (step == 1) {
      EXPECT_EQ(Taken(), 0);
      EXPECT_TRUE(board->firstFloor.empty());
      EXPECT_TRUE(board->takenCells().empty());
      EXPECT_TRUE(board->state().cells.nextFloorFree().none());
    } else {
      EXPECT_EQ(Taken(), taken);
      EXPECT_EQ(board->firstFloor.size(), static_cast<std::size_t>(taken));
    }
    TearDown();
    SetUp();
  }
}

// Skipped in the middle of a mission, the tutorial is recorded as done and no scripted deal still due follows it; the
// scene then loads again on a fresh board (the scene tests show that part).
TEST_F(TutorialTest, SkippingMidMissionRecordsItAsDoneAndDealsNoMoreScriptedFigures) {
  struct Case {
    const char* name;
    bool afterALaidFigure;  // skipped while the next scripted deal is still due
  };
  for (const Case& c : {Case{"while the figure waits", false}, Case{"right after a laid figure", true}}) {
    SCOPED_TRACE(c.name);
    StartTutorial(9);
    if (c.afterALaidFigure) DropFirstCubeOn(*Offered(), 3, 3);
    int inSlotsBefore = 0;
    for (const Ref<GameObject>& slot : FigureSpawner::Instance->parentFigure)
      inSlotsBefore += slot->transform().childCount();
    board->DisableTutorial();
    Seconds(1);
    EXPECT_FALSE(board->isTutorial);
    EXPECT_TRUE(GameStore::GetBool("isTutorial")) << "skipped is as done as finished";
    int inSlots = 0;
    for (const Ref<GameObject>& slot : FigureSpawner::Instance->parentFigure) inSlots += slot->transform().childCount();
    EXPECT_EQ(inSlots, inSlotsBefore) << "no scripted figure dealt after the skip";
    TearDown();
    SetUp();
  }
}

// Over taken cells only, steps 1 and 3 have no floor to lay the figure on: it goes back to its slot.
TEST_F(TutorialTest, FigureOverTakenCellsOnlyGoesBackToItsSlot) {
  for (int step : {1, 3}) {
    SCOPED_TRACE(step);
    StartTutorial(9);
    board->SetTutorialStep(step);
    Figure* figure = Offered();
    ASSERT_NE(figure, nullptr);
    const Vector3 slot = figure->transform().position();
    const int taken = Taken();
    DropFirstCubeOn(*figure, 5, 0);  // rows 0 to 2 of columns 5 to 7 are all taken
    EXPECT_EQ(Taken(), taken);
    EXPECT_TRUE(board->secondFloor.empty());
    EXPECT_FALSE(InputController::SelectedFigured) << "nothing stays held";
    EXPECT_EQ(figure->transform().position(), slot);
    EXPECT_EQ(figure->transform().localScale(), Vector3(0.5f));
    TearDown();
    SetUp();
  }
}

TEST_F(TutorialTest, NeverLost) {
  StartTutorial(9);
  Figure& stuck = Offer({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});  // no five free cells in a row, no full line
  FigureSpawner::Instance->Spawnfigures = {&stuck.gameObject()};
  board->SetTutorialStep(3);
  board->DetectLose();
  EXPECT_FALSE(board->isGameOver);
  board->isTutorial = false;
  board->DetectLose();
  EXPECT_TRUE(board->isGameOver) << "the same board outside the tutorial is lost";
}

}  // namespace
}  // namespace sky
