#include <string>
#include <vector>

#include "persistence/BoardSaveFile.h"
#include "platform/sdk/PlayGamesStandIn.h"
#include "platform/sdk/RewardedVideoStandIn.h"
#include "presentation/LocalizationManager.h"
#include "services/RewardedAdsManager.h"
#include "tests/board/GameOverFixture.h"

namespace sky::testutil {
namespace {

// The panel's looked-up words come back as this text here, so height labels are expected as this
// text on both sides of the number.
const std::string kMissing = LocalizationManager::kMissingText;

class GameOverControllerTest : public GameOverTest {
 protected:
  // A board where the pair fits nowhere; with `nextFloorCube`, one cube of the next floor stands on it too, which a
  // continue would clear (it still leaves no move).
  void Lose(bool nextFloorCube = false) {
    // The two free cells do not touch, so a pair lying side by side in a row has no place although
    // two cells are free.
    FillAllBut({{2, 2}, {4, 4}});
    if (nextFloorCube) PutOnTop(0, 0);
    Offer({{0, 0}, {1, 0}});
    board->DetectLose();
  }
  void ToGameOverPanel(bool nextFloorCube = false) {
    Lose(nextFloorCube);
    gameOver->ReturnToGameOver();
  }
  // Call this before losing the board: it runs frames, and frames after a loss run the countdown
  // down. The ASSERT at its end leaves only this helper, not the calling test.
  void MakeLoadedVideo() {
    Engine& engine = *engine_;
    engine.BeginCreation();
    engine.CreateObject("Ads")->AddComponent<RewardedAdsManager>().reward_ID = "ca-app-pub-3940256099942544/5224354917";
    engine.EndCreation();
    Seconds(ads::RewardedVideoStandIn::kLoadSeconds + 0.2);
    ASSERT_TRUE(RewardedAdsManager::Instance->isRewardLoaded());
  }
  // Needs a video already asked for and on screen. The frames after the countdown give the reward
  // time to reach the controller before the caller checks its effects.
  void WatchVideoToTheEnd() {
    auto& video = ads::RewardedVideoStandIn::Current();
    ASSERT_TRUE(video.isShowing());
    Frames(1);
    video.FinishCountdownNow();
    Frames(3);
  }
  JsonSave SavedFile(const std::string& scene = "RatingGame") {
    BoardSaveRead read = ReadBoardSave(BoardSavePath(scene));
    // When no record can be read, a default JsonSave takes its place, so a missing file shows up
    // through the values checked and not as an error of its own.
    return read.record.value_or(JsonSave{});
  }
};

TEST_F(GameOverControllerTest, CountdownShowsSevenToZeroThenOpensThePanelEightSecondsAfterTheLoss) {
  BuildGame();
  Lose();
  std::vector<std::string> shown;
  int frames = 0;
  // The frame cap ends the loop if the panel never opens; the checks below then fail instead of
  // the test hanging.
  while (!Shown(gameOver->PanelGameOver) && frames < 600) {
    Frames(1);
    ++frames;
    const std::string& text = gameOver->PreGameOverPanelTimerTxt->text;
    // Only changes of the text are kept, so the many frames that show the same second add one
    // entry.
    if (shown.empty() || shown.back() != text) shown.push_back(text);
  }
  // The countdown starts at 8 s but is first read a frame later, with just under 8 s left, so the
  // first text is 7. The 0 stays up for the last second, which makes eight texts in eight seconds.
  EXPECT_EQ(shown, (std::vector<std::string>{"7", "6", "5", "4", "3", "2", "1", "0"}));
  EXPECT_NEAR(frames * kFrame, 8.0, 2 * kFrame);
  EXPECT_FALSE(Shown(gameOver->PreGameOverPanel));
  EXPECT_FALSE(gameOver->isPreGameOver);
  EXPECT_TRUE(board->isGameOver);
}

TEST_F(GameOverControllerTest, SkipOpensThePanelAtOnceWithHeightBestHeightAndCoins) {
  BuildGame();
  ruler->CurHeight = 16;
  coins->coin = 42;
  Lose();
  EXPECT_TRUE(Shown(gameOver->PreGameOverPanel));
  EXPECT_FALSE(Shown(gameOver->youRankText));
  gameOver->ReturnToGameOver();
  EXPECT_TRUE(Shown(gameOver->PanelGameOver));
  EXPECT_FALSE(Shown(gameOver->PreGameOverPanel));
  EXPECT_EQ(gameOver->Coin->text, "42");
  EXPECT_EQ(gameOver->Score->text, kMissing + ": 16" + kMissing);
  // The new best must be stored before the label is written, or the label would still show the old
  // one.
  EXPECT_EQ(gameOver->BestScore->text, kMissing + ": 16" + kMissing) << "a new best shows at once";
  EXPECT_EQ(GameStore::GetInt("BestScore_RatingGame"), 16);
  EXPECT_TRUE(Shown(gameOver->PlashkaBestScore));
}

struct BestCase {
  const char* name;
  const char* scene;
  bool ratingGame;
  int storedBest;
  int height;
  bool newBest;
  bool sentToPlayGames;
};

TEST_F(GameOverControllerTest, BestHeightsAreKeptPerSceneAndOnlyLevelsGoToPlayGames) {
  const std::vector<BestCase> cases = {
      {"rating game, new best", "RatingGame", true, 8, 12, true, false},
      {"7 by 7 rating game, new best", "RatingGame7x7", true, 0, 4, true, false},
      {"rating game, equal height", "RatingGame", true, 12, 12, false, false},
      {"level, new best", "Russia", false, 8, 20, true, true},
      {"level, equal height", "Russia", false, 20, 20, false, false},
      {"level, lower height", "Russia", false, 20, 4, false, false},
  };
  for (const BestCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a rebuilt fixture. Without it the report kept by the "level, new best" case
    // would still be counted in the next one, which expects none. The last case is torn down by
    // gtest itself.
    TearDown();
    SetUp();
    BuildGame(c.scene, c.ratingGame, std::string(c.scene) == "RatingGame7x7" ? 7 : 9);
    const std::string key = std::string("BestScore_") + c.scene;
    GameStore::SetInt(key, c.storedBest);
    ruler->CurHeight = c.height;
    Frames(2);  // the games service signs the player in
    ToGameOverPanel();
    // Only a greater height counts as a best: 12 against a stored 12 changes nothing and keeps the
    // badge hidden.
    EXPECT_EQ(GameStore::GetInt(key), c.newBest ? c.height : c.storedBest);
    EXPECT_EQ(Shown(gameOver->PlashkaBestScore), c.newBest);
    const playgames::PlayGamesStandIn& playGames = playgames::PlayGamesStandIn::Current();
    EXPECT_EQ(playGames.reportsKept(), c.sentToPlayGames ? 1 : 0);
    if (c.sentToPlayGames) {
      EXPECT_EQ(playGames.BestScore("CgkI_landmark"), c.height);
    }
    EXPECT_EQ(playFab->isGameOver, c.ratingGame) << "the rating leaderboard hears of every game over";
    EXPECT_EQ(Shown(playFab->LeaderBoardPanel), c.ratingGame);
  }
}

TEST_F(GameOverControllerTest, TheGameOverPanelAndAPauseDuringEitherPanelClearTheSave) {
  BuildGame();
  Plant(3, 3);
  board->Save();
  // Proves the file held a cube before the loss, so that finding it empty later means it was
  // cleared.
  ASSERT_EQ(SavedFile().FirstFloor.size(), 1u);
  Lose();
  engine_->SetPaused(true);
  engine_->SetPaused(false);
  EXPECT_TRUE(SavedFile().isGameOver) << "a pause during the countdown clears the save";
  EXPECT_TRUE(SavedFile().FirstFloor.empty());

  Plant(5, 5);
  // The flag is lowered just for this Save, so the file holds a running game again and the panel
  // has something to clear. It is raised afterwards because the panel belongs to a lost board.
  board->isGameOver = false;
  board->Save();
  board->isGameOver = true;
  ASSERT_FALSE(SavedFile().isGameOver);
  gameOver->ReturnToGameOver();
  EXPECT_TRUE(SavedFile().isGameOver) << "the game-over panel clears it";
  EXPECT_TRUE(AutoSave::Instance->jsonSave.isGameOver) << "and the held record is the one written";
}

TEST_F(GameOverControllerTest, AReplayWithFewerFloorsThanTheSavedGameLeavesItsSaveAlone) {
  BuildGame("Russia", false);
  // The saved game stands at floor 5 and the replay below at floor 2, so losing the replay must
  // not wipe the further game.
  AutoSave::Instance->Save("Russia", 5, IdentityRotation(), {{Vector3(1, 2, 3), 4}}, {}, 0, 0, 0, false);
  board->SetFloorCount(2);
  ToGameOverPanel();
  EXPECT_TRUE(Shown(gameOver->PanelGameOver));
  EXPECT_FALSE(SavedFile("Russia").isGameOver);
  EXPECT_EQ(SavedFile("Russia").floor, 5);
}

TEST_F(GameOverControllerTest, ContinueEmptiesTheNextFloorAndALaterLossOpensTheCountdownAnew) {
  BuildGame();
  MakeLoadedVideo();
  // Row 0 is a full line entirely covered: after the continue the pair fits one floor up.
  FillAllBut({{2, 2}, {4, 4}});
  // FillAllBut places cubes without a line search, so row 0 has to be marked as a full line by
  // hand. Only marked cells carry the next floor, which is why the free cells after the continue
  // are exactly row 0.
  for (const PlacedCube& f : board->firstFloor)
    if (f.cube->indexPos.y == 0) board->MarkFullLine(*f.cube);
  for (int c = 0; c < 9; ++c) PutOnTop(c, 0);
  Offer({{0, 0}, {1, 0}});
  board->DetectLose();
  gameOver->ReturnToGameOver();
  ASSERT_TRUE(Shown(gameOver->PanelGameOver));
  EXPECT_TRUE(gameOver->ContinueForRewardBtn->gameObject().activeSelf());
  EXPECT_TRUE(gameOver->ContinueForRewardBtn->interactable);
  EXPECT_TRUE(gameOver->DoubleCoinRewardBtn->interactable);

  // Empties the log so that the count below covers this continue alone.
  Debug::sink().Clear();
  gameOver->ContinueForReward();
  WatchVideoToTheEnd();
  EXPECT_TRUE(board->secondFloor.empty());
  EXPECT_TRUE(board->state().cells.upper.none());
  EXPECT_EQ(board->state().cells.nextFloorFree(), board->rules().rowCells(0)) << "row 0 carries again";
  for (const PlacedCube& f : board->firstFloor) EXPECT_FALSE(f.cube->isUp) << "no cube shows a cover any more";
  EXPECT_FALSE(board->isGameOver) << "the emptied next floor leaves a move";
  EXPECT_FALSE(Shown(gameOver->PanelGameOver));
  EXPECT_FALSE(Shown(gameOver->PreGameOverPanel));
  EXPECT_TRUE(Shown(gameOver->youRankText));
  EXPECT_EQ(LogCount("ContinueForReward"), 1);

  // The move is taken: the board is lost again and the countdown starts from 8 s.
  for (int c = 0; c < 9; ++c) PutOnTop(c, 0);
  // With row 0 covered again the pair has no place. No frame runs before the timer is checked, so
  // it still holds its full starting value.
  board->DetectLose();
  EXPECT_TRUE(board->isGameOver);
  EXPECT_TRUE(gameOver->isPreGameOver);
  EXPECT_FLOAT_EQ(gameOver->PreGameOverPanelTimer, GameOverController::kCountdownSeconds);
}

TEST_F(GameOverControllerTest, AContinueThatLeavesNoMoveOpensTheCountdownAtOnce) {
  BuildGame();
  MakeLoadedVideo();
  // The cube on top is needed for the continue to be offered at all. No line is marked full, so
  // the emptied next floor still has no cell that can carry the pair.
  ToGameOverPanel(/*nextFloorCube=*/true);
  gameOver->ContinueForReward();
  WatchVideoToTheEnd();
  EXPECT_TRUE(board->isGameOver) << "the board is tested again after the continue";
  EXPECT_TRUE(gameOver->isPreGameOver);
  EXPECT_TRUE(Shown(gameOver->PreGameOverPanel));
}

TEST_F(GameOverControllerTest, DoubleCoinsPaysTheGamesCoinsOnceMoreOnlyForAWatchedVideo) {
  BuildGame();
  coins->coin = 30;
  const int balance = Coins();
  ToGameOverPanel();
  EXPECT_FALSE(gameOver->DoubleCoinRewardBtn->interactable) << "no video loaded";
  EXPECT_FALSE(gameOver->ContinueForRewardBtn->interactable);
  gameOver->DoubleCoinReward();
  Seconds(1);
  EXPECT_FALSE(gameOver->DoubleCoinRewardBtn->gameObject().activeSelf()) << "the offer is gone for good";
  EXPECT_EQ(Coins(), balance) << "no video, no coins";

  // The first half used up the offer, so the paid case needs a new controller.
  TearDown();
  SetUp();
  BuildGame();
  MakeLoadedVideo();
  coins->coin = 30;
  const int before = Coins();
  ToGameOverPanel();
  gameOver->DoubleCoinReward();
  WatchVideoToTheEnd();
  // The game's 30 coins are paid once more into the balance, on top of what it held just before
  // the panel opened.
  EXPECT_EQ(Coins(), before + 30);
  EXPECT_EQ(gameOver->Coin->text, "30") << "the panel's coin text is not changed";
}

// With nothing on the next floor a continue would bring back the same lost board: it is not offered, and asking for it
// shows no video.
TEST_F(GameOverControllerTest, NoContinueIsOfferedWhenTheNextFloorIsEmpty) {
  BuildGame();
  // With a video ready, a refused continue can only come from the empty next floor.
  MakeLoadedVideo();
  ToGameOverPanel();
  EXPECT_FALSE(gameOver->ContinueForRewardBtn->gameObject().activeSelf());
  gameOver->ContinueForReward();
  Frames(1);
  EXPECT_FALSE(ads::RewardedVideoStandIn::Current().isShowing());
  EXPECT_TRUE(Shown(gameOver->PanelGameOver));
}

TEST_F(GameOverControllerTest, AGrantPendingWhenItsSceneGoesNeverReachesTheNextScenesBoard) {
  BuildGame();
  MakeLoadedVideo();
  ToGameOverPanel(/*nextFloorCube=*/true);
  gameOver->ContinueForReward();
  Frames(1);
  ASSERT_TRUE(ads::RewardedVideoStandIn::Current().isShowing());

  // The player leaves for another game while the video is still on screen; that game is lost too.
  const Ref<GameOverController> oldController = gameOver;
  // Loading the new scene destroys the old controller, and the Ref taken before it then tests as
  // false. A raw pointer could not show that.
  BuildGame("RatingGame7x7", true, 7);
  ASSERT_FALSE(oldController);
  FillAllBut({{2, 2}, {4, 4}});
  PutOnTop(0, 0);
  // The loss is set by hand so that a stray grant would be visible: it would empty the next floor,
  // leaving 0 cubes instead of 1, and test the board again.
  board->isGameOver = true;
  gameOver->isPreGameOver = true;
  // The event is shared by all scenes, so it still fires after the old controller is gone. The new
  // controller never asked for a continue and must ignore it.
  RewardedAdsManager::onRewardBasedVideoRewarded().Invoke();  // the old video's reward arrives
  EXPECT_EQ(board->secondFloor.size(), 1u);
  EXPECT_TRUE(board->isGameOver);
  EXPECT_TRUE(gameOver->isPreGameOver);
}

}  // namespace
}  // namespace sky::testutil
