/*
 * Joins the board's components to shop, sounds, effects, map, saves and leaderboards by installing
 * callbacks, so that neither side has to know the other. ConnectBoard attaches the listeners of
 * the board itself, the other Connect functions serve single components, and ConnectWorldToBoards
 * works the opposite way, giving the map functions that reach the current board. Most callbacks
 * find their target when they run, so the target may be created after the wiring. Connecting the
 * same object twice would add its listeners twice.
 */
#include "scenes/BoardConnections.h"

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "board/AxePickController.h"
#include "board/Board.h"
#include "board/FigureSpawner.h"
#include "board/HeightRuler.h"
#include "board/InputController.h"
#include "board/NewFigureGroups.h"
#include "board/NextFigure.h"
#include "board/GameOverController.h"
#include "board/ScoreController.h"
#include "economy/CoinController.h"
#include "economy/MaterialLoader.h"
#include "economy/ShopManager.h"
#include "persistence/AutoSave.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "presentation/LocalizationManager.h"
#include "presentation/RewardEffects.h"
#include "presentation/SoundController.h"
#include "services/Interstitial.h"
#include "services/LeaderBoardController.h"
#include "services/OnlineLeaderboard.h"
#include "services/RewardedAdsManager.h"
#include "world/BoardLink.h"
#include "world/LevelManager.h"
#include "world/PanelInfo.h"
#include "world/RotateController.h"

namespace sky {
namespace {

// The listeners look their counterpart up when the board speaks, as a scene's components find each other: one that
// is not in this scene (no map in a rating game) is simply not told.
void ConnectEconomyAndSounds(Board& board) {
  board.equippedMaterial = MaterialLoader::EquippedMaterial;
  // This listener pays the coins into the shop; the one in ConnectRewardEffects hears the same
  // event and only shows them flying.
  board.events.coinsEarned.AddListener([](int coins) {
    if (ShopManager* shop = ShopManager::Instance.get()) shop->AddCoin(coins);
  });
  board.events.lineCompleted.AddListener([](Vector3, Vector3) {
    if (SoundController* sound = SoundController::Instance.get()) sound->PlayFullLine();
  });
  board.events.viewRising.AddListener([] {
    if (SoundController* sound = SoundController::Instance.get()) sound->PlayBuildFloor();
  });
}

// The rewards shown: each laid cube's coin flies from its cell to the counter, a completed line bursts along its
// cubes and a completed floor over the board.
void ConnectRewardEffects(Board& board) {
  Ref<Board> self = &board;
  // Shared by two listeners that outlive this call: cubeLaid writes the place and coinsEarned
  // reads it. The board therefore has to raise cubeLaid before the coins of that cube, or they fly
  // from the cube before. Until a cube is laid, the place is the board's own position.
  auto lastLaid = std::make_shared<Vector3>(board.transform().position());
  board.events.cubeLaid.AddListener([self, lastLaid](CellKey cell, bool onNextFloor) {
    if (!self) return;
    // The cell supplies only x and z. The height comes from the floor the cube went to, the next
    // one when onNextFloor is set.
    const Vector3 centre = self->CellCentre(static_cast<int>(cell.x), static_cast<int>(cell.y));
    *lastLaid = Vector3(centre.x, onNextFloor ? self->NextFloorHeight() : self->CurrentFloorHeight(), centre.z);
  });
  board.events.coinsEarned.AddListener([lastLaid](int coins) {
    if (RewardEffects* effects = RewardEffects::Instance.get()) effects->CoinsEarned(*lastLaid, coins);
  });
  board.events.lineCompleted.AddListener([](Vector3 first, Vector3 last) {
    if (RewardEffects* effects = RewardEffects::Instance.get()) effects->LineCompleted(first, last);
  });
  board.events.viewRising.AddListener([self] {
    RewardEffects* effects = RewardEffects::Instance.get();
    if (!self || !effects) return;
    // The board's position gives the middle in x and z, and the current floor's height at the time
    // of the event replaces its y.
    const Vector3 centre = self->transform().position();
    effects->FloorCompleted(Vector3(centre.x, self->CurrentFloorHeight(), centre.z));
  });
}

// A completed floor has one of three outcomes: a rating game submits a score, an ordinary game
// turns the map, and a tutorial that is not a rating game does neither.
void ConnectFloorsAndLoss(Board& board) {
  Ref<Board> self = &board;
  board.events.floorCompleted.AddListener([self](int floors, bool /*isRebuilding*/) {
    if (!self) return;
    if (self->isRatingGame) {
      // The score counts 4 for each floor, so 5 floors are submitted as 20.
      if (OnlineLeaderboard* leaderboard = OnlineLeaderboard::Instance.get()) leaderboard->SubmitScore(floors * 4);
    } else if (!self->isTutorial) {
      if (RotateController* rotate = RotateController::Instance.get()) rotate->Rotation(false);
    }
  });
  board.events.gameLost.AddListener([] {
    if (GameOverController* gameOver = GameOverController::Instance.get()) gameOver->GameOver();
  });
}

void ConnectWorld(Board& board) {
  // Read once, during the wiring, unlike the callbacks below: the LevelManager must already exist
  // with its flag and floors set. The started listener below clears that flag, so this has to run
  // before the board starts.
  if (const LevelManager* level = LevelManager::Instance.get(); level && level->isLoadBuilLevel)
    board.prebuiltLevel = Board::PrebuiltLevel{level->LoadFloor, level->LoadRotationLevel};
  // A function rather than a stored flag, so the answer follows the level manager's state each
  // time it is asked. Without a level manager it is false.
  board.isLevelReplay = [] {
    const LevelManager* level = LevelManager::Instance.get();
    return level && level->isOnlyLevelGame;
  };
  // The landmark chosen on the map is built by now: the map's own start no longer waits for it.
  board.events.started.AddListener([] {
    if (LevelManager* level = LevelManager::Instance.get()) level->isLoadBuilLevel = false;
  });
  board.events.mapTurnRestored.AddListener([](Quaternion rotation) {
    if (RotateController* rotate = RotateController::Instance.get()) rotate->RotationInSave(rotation);
  });
  // Receives the record by reference and fills in the part that the map knows. ConnectSave writes
  // the record out from gameToSave, so the board must raise savingGame first for these values to
  // be stored. Without a RotateController or PanelInfo, the matching fields keep what the record
  // already held.
  board.events.savingGame.AddListener([](JsonSave& record) {
    // The level's place once a running jump has landed: a save during the jump resumes the next landmark, and a
    // finished country holds no game to resume.
    if (const RotateController* rotate = RotateController::Instance.get()) {
      const RotateController::Place place = rotate->SettledPlace();
      record.RotationPlanet = place.sphereRotation;
      record.currentStep = place.currentStep;
      record.indexBuild = place.indexBuild;
      record.isGameOver = place.isLevelFinished;
    }
    // Drops the fraction, so 93.7 becomes 93 and the cast to an integer in ConnectSave loses
    // nothing more.
    if (const PanelInfo* timer = PanelInfo::Instance.get()) record.timeGame = std::trunc(timer->startTimer);
  });
}

void ConnectSave(Board& board) {
  board.events.gameToSave.AddListener([](const JsonSave& record) {
    AutoSave* save = AutoSave::Instance.get();
    if (!save) return;
    // The scene name is asked for at the moment of saving, not when the board was connected. The
    // other arguments are matched by position, so keep their order in step with AutoSave::Save.
    save->Save(SceneManager::ActiveSceneName(), record.floor, record.RotationPlanet, record.FirstFloor,
               record.SecondFloor, record.currentStep, record.indexBuild,
               static_cast<std::int64_t>(record.timeGame), record.isGameOver);
  });
}

// Plays one effect of the scene's sound controller, if there is one.
std::function<void()> Play(void (SoundController::*effect)()) {
  // Captures only which method to call. The controller is looked up on each call, so the function
  // does not hold on to one particular controller.
  return [effect] {
    if (SoundController* sound = SoundController::Instance.get()) (sound->*effect)();
  };
}

// Falls back to the missing-text constant when there is no manager, so the caller gets a string in
// either case.
std::string TextInPlayersLanguage(const std::string& key) {
  const LocalizationManager* manager = LocalizationManager::instance.get();
  return manager ? manager->GetLocalizedValue(key) : std::string(LocalizationManager::kMissingText);
}

std::string PlayersLanguageFont() {
  const LocalizationManager* manager = LocalizationManager::instance.get();
  return manager ? manager->font : std::string();
}

// The video service's rewarded video: ready once the ads manager holds one; shown whether or not it is.
RewardedVideoOffer GameVideos() {
  // Two functions in a fixed order: the first asks whether a video is ready, the second shows one
  // and passes on what to do once the reward is earned. Readiness is not checked again in the
  // second, so a caller that cares must ask first.
  return {[] {
            const RewardedAdsManager* ads = RewardedAdsManager::Instance.get();
            return ads && ads->isRewardLoaded();
          },
          [](std::function<void()> onRewarded) {
            Interstitial::ShowRewardedVideo().OnRewardedVideoRewarded(std::move(onRewarded));
          }};
}

}  // namespace

// The request is made as soon as the figure is laid; the wait before the sound is heard comes from
// the effect's own delay of 0.3.
void ConnectSounds(FigureSpawner& spawner) { spawner.figureLaid.AddListener(Play(&SoundController::PlayDropCube)); }

void ConnectSounds(InputController& input) {
  input.figurePickedUp.AddListener(Play(&SoundController::PlayPickFigure));
  input.figureReturned.AddListener(Play(&SoundController::PlayReturnFigure));
}

void ConnectSounds(AxePickController& axe) {
  axe.axeTaken.AddListener(Play(&SoundController::PlayAxePick));
  axe.cubeStruck.AddListener(Play(&SoundController::PlayFractureCube));
}

void ConnectSounds(NextFigure& replacement) {
  replacement.figuresReplaced.AddListener(Play(&SoundController::PlayReplaceFigure));
}

void ConnectSounds(NewFigureGroups& group) { group.acknowledged.AddListener(Play(&SoundController::PlayTap)); }

void ConnectTexts(HeightRuler& ruler) {
  // The functions themselves are handed over, not their results, so a later change of language
  // shows the next time the ruler asks.
  ruler.localized = TextInPlayersLanguage;
  ruler.languageFont = PlayersLanguageFont;
}

void ConnectVideos(AxePickController& axe) { axe.video = GameVideos(); }

// Built separately from the axe's offer, but both ask the same ads manager, so one loaded video
// makes both ready.
void ConnectVideos(NextFigure& replacement) { replacement.video = GameVideos(); }

void ConnectGameOver(GameOverController& gameOver) {
  gameOver.localized = TextInPlayersLanguage;
  gameOver.languageFont = PlayersLanguageFont;
  // A scene without a coin counter shows no coins won.
  gameOver.coinsWon = [] {
    CoinController* coins = CoinController::Instance.get();
    // The optional keeps two cases apart: a counter at zero gives 0, while no counter gives no
    // value.
    return coins ? std::optional<int>(coins->GetCoin()) : std::nullopt;
  };
  gameOver.video = GameVideos();
  gameOver.countdownTicked.AddListener(Play(&SoundController::PlayCountdownTick));
  gameOver.gameOverShown.AddListener(Play(&SoundController::PlayGameOver));
  gameOver.ratingGameOver.AddListener([] {
    if (OnlineLeaderboard* leaderboard = OnlineLeaderboard::Instance.get()) leaderboard->GameOver();
  });
  gameOver.newLevelBestHeight.AddListener([](int height) {
    // The leaderboard id is taken from the score controller when the record is set. Without one,
    // the height is still passed on, with an empty id.
    if (LeaderBoardController* playGames = LeaderBoardController::Instance.get())
      playGames->SetLeaderBoard(height, ScoreController::Instance ? ScoreController::Instance->idLeaderBoard : "");
  });
  // Adds exactly the number the event carries; no doubling is done here.
  gameOver.coinsDoubled.AddListener([](int coins) {
    if (ShopManager* shop = ShopManager::Instance.get()) shop->AddCoin(coins);
  });
}

// Needs no board: the functions look for the current one when called, so they keep working as
// boards come and go. They are assigned rather than added, so a second call replaces them.
void ConnectWorldToBoards() {
  BoardLink& link = BoardLink::Current();
  // With no board in the scene, the map sees 0 floors and, from the next function, no rating game.
  link.countFloor = [] { return Board::Instance ? Board::Instance->floorCount() : 0; };
  link.isRatingGame = [] { return Board::Instance && Board::Instance->isRatingGame; };
  link.save = [] {
    if (Board* board = Board::Instance.get()) board->Save();
  };
  // Clearing goes through the game-over controller, although saving goes to the board. A scene
  // without that controller clears nothing.
  link.clearSave = [] {
    if (GameOverController* gameOver = GameOverController::Instance.get()) gameOver->ClearSave();
  };
  link.holdCountdown = [](bool held) {
    if (GameOverController* gameOver = GameOverController::Instance.get()) gameOver->isCountdownPaused = held;
  };
  link.showTowerHeight = [](float metres) {
    if (HeightRuler* ruler = HeightRuler::Instance.get()) ruler->GetHeightRuller(metres);
  };
  link.showLandmarkHeight = [](float landmarkMetres, float towerMetres) {
    if (HeightRuler* ruler = HeightRuler::Instance.get()) ruler->NextBuild(landmarkMetres, towerMetres);
  };
  link.announceNewFigures = NewFigureGroups::OpenPanelsNewFigure;
  link.countryLeaderboard = [] {
    return ScoreController::Instance ? ScoreController::Instance->idLeaderBoard : std::string();
  };
}

// Call this before the board starts, since ConnectWorld hands over the prebuilt level and listens
// for the start itself. The economy's coin listener is attached ahead of the one that shows the
// coins.
void ConnectBoard(Board& board) {
  ConnectEconomyAndSounds(board);
  ConnectRewardEffects(board);
  ConnectFloorsAndLoss(board);
  ConnectWorld(board);
  ConnectSave(board);
}

}  // namespace sky
