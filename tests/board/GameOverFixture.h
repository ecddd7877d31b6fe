#pragma once
#include <string>
#include <vector>

#include "board/GameOverController.h"
#include "board/HeightRuler.h"
#include "board/ScoreController.h"
#include "economy/CoinController.h"
#include "persistence/AutoSave.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/LeaderBoardController.h"
#include "services/OnlineLeaderboard.h"
#include "services/GamesServiceManager.h"
#include "tests/board/BoardFixture.h"

namespace sky::testutil {

// A board scene named like a game scene, with the save writer, the ruler, the coin counter, the two leaderboards and
// the game-over controller with its two panels, texts and video buttons.
class GameOverTest : public BoardTest {
 protected:
  // Loads an empty scene of that name first, so the board and its controllers belong to it.
  void BuildGame(const std::string& scene = "RatingGame", bool ratingGame = true, int countBlock = 9,
                 bool enterScene = true) {
    if (enterScene) EnterScene(scene);
    Engine& engine = *engine_;
    engine.BeginCreation();
    if (!AutoSave::Instance) {
      GameObject* keeper = engine.CreateObject("AutoSave");
      DontDestroyOnLoad(keeper);
      keeper->AddComponent<AutoSave>();
    }
    GameObject* screen = engine.CreateObject("GameScreen");
    ruler = &screen->AddComponent<HeightRuler>();
    ConnectTexts(*ruler);  // as the scene connects it
    screen->AddComponent<ScoreController>().idLeaderBoard = "CgkI_landmark";
    coins = &screen->AddComponent<CoinController>();
    screen->AddComponent<GamesServiceManager>();
    screen->AddComponent<LeaderBoardController>();
    playFab = &screen->AddComponent<OnlineLeaderboard>();
    playFab->is7X7 = countBlock == 7;
    playFab->LeaderBoardPanel = Panel("LeaderBoardPanel");
    gameOver = &screen->AddComponent<GameOverController>();
    ConnectGameOver(*gameOver);  // as the scene connects it
    gameOver->PreGameOverPanel = Panel("PreGameOverPanel");
    gameOver->PanelGameOver = Panel("PanelGameOver");
    gameOver->PlashkaBestScore = Panel("PlashkaBestScore");
    gameOver->youRankText = engine.CreateObject("youRankText");
    gameOver->PreGameOverPanelTimerTxt = &engine.CreateObject("Timer")->AddComponent<Text>();
    gameOver->Score = &engine.CreateObject("Score")->AddComponent<Text>();
    gameOver->BestScore = &engine.CreateObject("BestScore")->AddComponent<Text>();
    gameOver->Coin = &engine.CreateObject("Coin")->AddComponent<Text>();
    gameOver->DoubleCoinRewardBtn = &engine.CreateObject("DoubleCoin")->AddComponent<Button>();
    gameOver->ContinueForRewardBtn = &engine.CreateObject("Continue")->AddComponent<Button>();
    engine.EndCreation();
    BuildBoard(countBlock);
    board->isRatingGame = ratingGame;
  }

  void EnterScene(const std::string& scene) {
    if (!SceneManager::IsRegistered(scene)) SceneManager::Register(scene, [](Scene&) {});
    engine_->LoadScene(scene);
    engine_->FinishPendingLoad();
  }

  GameObject* Panel(const std::string& name) {
    GameObject* panel = engine_->CreateObject(name);
    panel->SetActive(false);
    return panel;
  }

  // Stands cubes straight on the current floor, with no line search: a position to test (a full-line mark when
  // asked, whether or not its line is full).
  Cube& Put(int column, int row, bool fullLine = false) {
    GameObject* object = NewObject("Cube");
    Cube& cube = object->AddComponent<Cube>();
    cube.indexPos = {static_cast<float>(column), static_cast<float>(row)};
    board->StandCube(cube);
    if (fullLine) board->MarkFullLine(cube);
    return cube;
  }
  // Every cell taken except these.
  void FillAllBut(const std::vector<IntPair>& freeCells, bool fullLine = false) {
    for (int c = 0; c < board->countBlock; ++c)
      for (int r = 0; r < board->countBlock; ++r) {
        bool keepFree = false;
        for (const IntPair& f : freeCells) keepFree = keepFree || (f.x == c && f.y == r);
        if (!keepFree) Put(c, r, fullLine);
      }
  }
  // A cube of the next floor on top of the current floor's cube at the cell.
  void PutOnTop(int column, int row) {
    GameObject* object = NewObject("TopCube");
    Cube& cube = object->AddComponent<Cube>();
    cube.indexPos = {static_cast<float>(column), static_cast<float>(row)};
    board->StandCube(cube);
    board->CheckFloorInUp();
  }

  bool Shown(const Ref<GameObject>& object) const { return object && object->activeSelf(); }
  int LogCount(const std::string& prefix) const {
    int count = 0;
    for (const LogEntry& e : Debug::sink().entries()) count += e.text.rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
  }

  HeightRuler* ruler = nullptr;
  CoinController* coins = nullptr;
  GameOverController* gameOver = nullptr;
  OnlineLeaderboard* playFab = nullptr;
};

}  // namespace sky::testutil
