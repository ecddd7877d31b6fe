#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "board/core/BoardSaveRecord.h"
#include "economy/MaterialLoader.h"
#include "persistence/BoardSaveFile.h"
#include "world/LevelManager.h"
#include "tests/board/GameOverFixture.h"

namespace sky::testutil {
namespace {

using Offers = std::vector<IntPair>;

class AutoSaveTest : public GameOverTest {
 protected:
  JsonSave SavedFile(const std::string& scene = "RatingGame") {
    // Each call reads the file again. Without a readable record it returns a default JsonSave, so
    // checks compare against that instead of ending on an empty optional.
    BoardSaveRead read = ReadBoardSave(BoardSavePath(scene));
    return read.record.value_or(JsonSave{});
  }
  bool FileExists(const std::string& name) const { return std::filesystem::exists(temp.path() + "/" + name); }

  // The app again: a fresh engine over the same data folder, a game scene that resumes its save.
  void Restart(const std::string& scene = "RatingGame") {
    engine_.reset();
    engine_.emplace();
    BuildResumingGame(scene);
  }
  void BuildResumingGame(const std::string& scene = "RatingGame") {
    GameStore::SetBool("isTutorial", true);
    GameStore::SetInt("SelectedSetsId", 1);
    EnterScene(scene);
    engine_->BeginCreation();
    GameObject* keeper = engine_->CreateObject("AutoSave");
    DontDestroyOnLoad(keeper);
    keeper->AddComponent<AutoSave>();
    GameObject* looks = engine_->CreateObject("Materials");
    looks->AddComponent<MaterialLoader>().Sets = {CubeSkin{"Test", 1, {{1, red}, {2, green}}}};
    engine_->EndCreation();
    AutoSave::Instance->isLoadSave = true;
    BuildGame(scene, true, 9, /*enterScene=*/false);
  }

  // Row 0 full (a full line once swept) and one more cube: ten cubes on the current floor, then three on row 0.
  // Current-floor cubes left of column 4 wear material 1, the others 2.
  void LayTenAndThreeOnTop() {
    for (int c = 0; c < 9; ++c) Plant(c, 0, c < 4 ? 1 : 2);
    Plant(4, 4, 2);
    Seconds(2);
    for (int c : {1, 3, 5}) Plant(c, 0, 2);
    Seconds(2);
  }

  // The fixture owns both materials, so a cube in the restarted engine can be compared with the
  // very same object.
  std::shared_ptr<Material> red = std::make_shared<Material>("Red");
  std::shared_ptr<Material> green = std::make_shared<Material>("Green");
};

TEST_F(AutoSaveTest, FirstStartCreatesTheRatingSavesAndClearsTheCountrySavesOnce) {
  BuildResumingGame();
  EXPECT_EQ(SavedFile("RatingGame"), FreshGameSave());
  EXPECT_EQ(SavedFile("RatingGame7x7"), FreshGameSave());
  EXPECT_EQ(SavedFile("Russia"), NoGameSave());
  EXPECT_EQ(SavedFile("GreatBritain"), NoGameSave());
  EXPECT_TRUE(GameStore::GetBool("ClearSave_v_1.0.0.26"));

  AutoSave::Instance->Save("Russia", 2, IdentityRotation(), {}, {}, 1, 0, 0, false);
  AutoSave::Instance->Start();  // a later start finds the key
  EXPECT_EQ(SavedFile("Russia").floor, 2) << "the clearing runs once";
}

TEST_F(AutoSaveTest, ASavedBoardComesBackWithBothFloorsAndTheirMaterials) {
  BuildResumingGame();
  board->BeginRebuild();
  AutoBuild::Instance->BuildFloor(true);
  AutoBuild::Instance->BuildFloor(true);
  board->EndRebuild();
  ASSERT_EQ(board->floorCount(), 2);
  LayTenAndThreeOnTop();
  ASSERT_EQ(board->firstFloor.size(), 10u);
  ASSERT_EQ(board->secondFloor.size(), 3u);
  engine_->SetPaused(true);
  const JsonSave saved = SavedFile();
  EXPECT_EQ(saved.floor, 2);
  EXPECT_EQ(saved.FirstFloor.size(), 10u);
  EXPECT_EQ(saved.SecondFloor.size(), 3u);
  EXPECT_EQ(saved.RotationPlanet, IdentityRotation()) << "a rating game saves no map";
  EXPECT_EQ(AutoSave::Instance->jsonSave, saved) << "the held record is the one written";

  Restart();
  EXPECT_EQ(board->floorCount(), 2);
  EXPECT_EQ(board->firstFloor.size(), 10u);
  EXPECT_EQ(Taken(), 10);
  for (int c = 0; c < 9; ++c) EXPECT_EQ(board->takenTable()[static_cast<std::size_t>(c)][0], 1);
  EXPECT_EQ(board->takenTable()[4][4], 1);
  ASSERT_EQ(board->secondFloor.size(), 3u);
  for (int c : {1, 3, 5}) {
    SCOPED_TRACE(c);
    ASSERT_TRUE(CubeAt(board->secondFloor, c, 0));
    EXPECT_TRUE(CubeAt(board->firstFloor, c, 0)->isUp);
    EXPECT_EQ(CubeAt(board->secondFloor, c, 0)->IdMaterial, 2);
  }
  EXPECT_EQ(CubeAt(board->firstFloor, 0, 0)->IdMaterial, 1);
  EXPECT_EQ(CubeAt(board->firstFloor, 4, 4)->GetComponent<MeshRenderer>()->sharedMaterial(), green);
  EXPECT_FALSE(board->isGameOver);
  // The save read into cells and rebuilt by the rules core is the model the resumed board stands on.
  const core::SavedBoard cells = board->SavedBoardOf(saved);
  EXPECT_EQ(cells.floors, 2);
  EXPECT_EQ(cells.currentFloor.size(), 10u);
  EXPECT_EQ(cells.nextFloor.size(), 3u);
  const core::BoardState rebuilt = core::FromSavedBoard(board->rules(), cells);
  EXPECT_EQ(board->state().floors, rebuilt.floors);
  EXPECT_EQ(board->state().cells, rebuilt.cells);
  EXPECT_EQ(board->state().material, rebuilt.material);
  EXPECT_EQ(board->state().upperMaterial, rebuilt.upperMaterial);

  // Saved again, it reads the same: no material is lost on the way.
  engine_->SetPaused(true);
  EXPECT_EQ(SavedFile().FirstFloor.size(), 10u);
  for (const FirstFloor& cube : SavedFile().FirstFloor) EXPECT_NE(cube.IdMaterial, 0);
}

// The save is written from the board's cells: cubes of a drop still on their way down are saved on the cells they
// land on, at their floor's height, and come back there.
TEST_F(AutoSaveTest, ASaveDuringADropKeepsTheCellsTheCubesLandOn) {
  BuildResumingGame();
  Figure& pair = Offer({{0, 0}, {1, 0}});
  Drop(pair, 3, 3);
  ASSERT_EQ(board->firstFloor.size(), 2u);
  ASSERT_NE(board->firstFloor[0].objectCube->transform().position(), Vector3(board->CellCentre(3, 3).x, -1.2f,
                                                                             board->CellCentre(3, 3).z))
      << "still on its way down";
  engine_->SetPaused(true);
  const JsonSave saved = SavedFile();
  ASSERT_EQ(saved.FirstFloor.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const Vector3 centre = board->CellCentre(3 + static_cast<int>(i), 3);
    EXPECT_EQ(saved.FirstFloor[i].position, Vector3(centre.x, -1.2f, centre.z)) << i;
  }
  Restart();
  EXPECT_EQ(board->takenCells(), (std::vector<CellKey>{{3, 3}, {4, 3}}));
}

TEST_F(AutoSaveTest, ALostGameIsNeverResumedEvenByARestartInTheSameRun) {
  BuildResumingGame();
  LayTenAndThreeOnTop();
  engine_->SetPaused(true);
  engine_->SetPaused(false);
  Restart();
  ASSERT_EQ(board->firstFloor.size(), 10u) << "resumed";

  Offers wide;  // ten cubes in a row fit no board of nine
  for (int c = 0; c < 10; ++c) wide.push_back({c, 0});
  Offer(wide);
  board->DetectLose();
  ASSERT_TRUE(board->isGameOver);
  gameOver->ReturnToGameOver();
  // The restart control loads the scene again, in the same run.
  BuildGame("RatingGame");
  EXPECT_TRUE(board->firstFloor.empty());
  EXPECT_TRUE(board->secondFloor.empty());
  EXPECT_EQ(board->floorCount(), 0);

  Restart();
  EXPECT_TRUE(board->firstFloor.empty());
  EXPECT_EQ(board->floorCount(), 0);
}

TEST_F(AutoSaveTest, TheBoardIsSavedBeforeItsSceneGivesWayToTheMainMenu) {
  BuildResumingGame();
  LayTenAndThreeOnTop();
  EnterScene("Main");
  EXPECT_EQ(SavedFile().FirstFloor.size(), 10u);
  EXPECT_EQ(SavedFile().SecondFloor.size(), 3u);
  EXPECT_EQ(LogCount("floorObjectnull"), 1);
  EXPECT_FALSE(AutoSave::Instance->isLoadSave) << "Main resumes nothing";
  EnterScene("RatingGame");
  EXPECT_TRUE(AutoSave::Instance->isLoadSave);
}

TEST_F(AutoSaveTest, NothingIsWrittenInTheTutorialOnceLostOrOverATallerSavedGame) {
  BuildResumingGame();
  LayTenAndThreeOnTop();
  const JsonSave fresh = SavedFile();
  board->isTutorial = true;
  engine_->SetPaused(true);
  engine_->SetPaused(false);
  EXPECT_EQ(SavedFile(), fresh);
  board->isTutorial = false;
  board->isGameOver = true;
  engine_->Quit();
  EXPECT_EQ(SavedFile(), fresh);
  board->isGameOver = false;

  AutoSave::Instance->Save("RatingGame", 5, IdentityRotation(), {}, {}, 0, 0, 0, false);
  board->SetFloorCount(3);
  board->Save();
  EXPECT_EQ(SavedFile().floor, 5) << "a board of 3 floors never writes over a game of 5";
}

TEST_F(AutoSaveTest, ASaveDuringAFloorCompletionWritesTheCompletedFloor) {
  BuildResumingGame();
  // Everything but one cell, and one cube already on the full row 0.
  board->BeginRebuild();
  for (int c = 0; c < 9; ++c)
    for (int r = 0; r < 9; ++r)
      if (c != 8 || r != 8) Plant(c, r);
  Plant(2, 0);
  board->EndRebuild();
  ASSERT_EQ(board->secondFloor.size(), 1u);
  ASSERT_EQ(board->floorCount(), 0);

  Plant(8, 8);  // the last cell: the sweep runs, then the floor check counts and shifts
  board->Save();
  EXPECT_EQ(SavedFile().floor, 1) << "during the sweep";
  EXPECT_EQ(SavedFile().FirstFloor.size(), 1u);
  int frames = 0;
  while (!board->isFloorCheckRunning() && frames++ < 120) Frames(1);
  ASSERT_TRUE(board->isFloorCheckRunning());
  ASSERT_EQ(board->floorCount(), 1) << "counted, not yet shifted";
  board->Save();
  EXPECT_EQ(SavedFile().floor, 1);
  EXPECT_EQ(SavedFile().FirstFloor.size(), 1u) << "the next floor's cube is the current floor's";
  EXPECT_TRUE(SavedFile().SecondFloor.empty());

  Restart();
  EXPECT_EQ(board->floorCount(), 1) << "the floor completes once";
  EXPECT_EQ(board->firstFloor.size(), 1u);
}

TEST_F(AutoSaveTest, ADamagedSaveGivesAFreshBoardOneLineAndIsKeptAside) {
  BuildResumingGame("RatingGame7x7");
  AutoSave::Instance->Save("RatingGame7x7", 3, IdentityRotation(), {{Vector3(0, 0, -4.5f), 1}}, {}, 0, 0, 0, false);
  {
    std::ofstream damaged(BoardSavePath("RatingGame"), std::ios::binary | std::ios::trunc);
    damaged << "{\"floor\":2,\"FirstFloor\":[{\"position\":";
  }
  Debug::sink().Clear();
  EnterScene("Main");
  BuildGame("RatingGame");
  EXPECT_EQ(board->floorCount(), 0) << "not the 7 by 7 game held before";
  EXPECT_TRUE(board->firstFloor.empty());
  EXPECT_EQ(LogCount("The board save"), 1);
  int keptAside = 0;
  for (const auto& entry : std::filesystem::directory_iterator(temp.path()))
    keptAside += entry.path().filename().string().rfind("RatingGame.json.damaged-", 0) == 0 ? 1 : 0;
  EXPECT_EQ(keptAside, 1);
}

// A built landmark played again from the map leaves the country's game in progress as it was saved: neither a save on
// pause nor a lost replay writes over it; once the replay is over the board saves again.
TEST_F(AutoSaveTest, AReplayOfABuiltLandmarkWritesNoBoardSave) {
  BuildGame("Russia", /*ratingGame=*/false);
  engine_->BeginCreation();
  engine_->CreateObject("LevelManager")->AddComponent<LevelManager>();
  engine_->EndCreation();
  AutoSave::Instance->Save("Russia", 0, IdentityRotation(), {}, {}, 3, 1, 40, false);
  const JsonSave inProgress = SavedFile("Russia");
  LevelManager::Instance->isOnlyLevelGame = true;
  Plant(4, 4);
  Seconds(1);
  engine_->SetPaused(true);
  engine_->SetPaused(false);
  EXPECT_EQ(SavedFile("Russia"), inProgress);
  gameOver->ClearSave();
  EXPECT_EQ(SavedFile("Russia"), inProgress);

  LevelManager::Instance->isOnlyLevelGame = false;
  // The same pause that wrote nothing during the replay now saves the one cube, which shows that
  // the flag alone held it back.
  engine_->SetPaused(true);
  engine_->SetPaused(false);
  EXPECT_EQ(SavedFile("Russia").FirstFloor.size(), 1u);
}

}  // namespace
}  // namespace sky::testutil
