#include "app/autoplay/AutoplaySession.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "app/GameApp.h"
#include "app/ScenarioRunner.h"
#include "app/autoplay/AutoplayBot.h"
#include "app/autoplay/AutoplayPowerUps.h"
#include "app/autoplay/BoardSnapshot.h"
#include "app/autoplay/CoreAgreement.h"
#include "app/DragPointer.h"
#include "board/PoolRules.h"
#include "board/RatingGameRecorder.h"
#include "board/Figure.h"
#include "board/FigureSpawner.h"
#include "board/core/GameRecord.h"
#include "platform/files/Files.h"
#include "board/GameOverController.h"
#include "board/Board.h"
#include "economy/ShopManager.h"
#include "persistence/GameStore.h"
#include "platform/core/GameObject.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/json/Json.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiQuery.h"

namespace sky {
namespace {

constexpr long kSettleFrames = 60 * 10;    // a floor completion with its sweep and camera rise takes about 4 s
constexpr long kLoseTestFrames = 60 * 5;   // the lose test comes at most 1 s after the last floor check
constexpr long kGameOverFrames = 60 * 12;  // the 8 s countdown, then the panel
constexpr int kMaxMovesPerGame = 100000;   // a bound on a game that never ends
constexpr const char* kGameOverRestart = "GameOverRestartBtn";
constexpr const char* kLeaderboardClose = "LeaderboardCloseBtn";  // the leaderboard opens over the game-over panel
constexpr const char* kPauseControl = "PauseBtn";
constexpr const char* kPauseRestart = "RestartBtn";

long long Coins() {
  const ShopManager* shop = ShopManager::Instance.get();
  return shop ? shop->coin : 0;
}

bool Lost(const Board& board) { return board.isGameOver; }

bool GameOverPanelShown() {
  const GameOverController* gameOver = GameOverController::Instance.get();
  return gameOver && gameOver->PanelGameOver && gameOver->PanelGameOver->activeInHierarchy();
}

// A number with a fixed count of decimals, for the summary lines.
std::string Fixed(double value, int decimals) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(decimals) << value;
  return text.str();
}

}  // namespace

std::string AutoplayReportLine(const AutoplayGameReport& r) {
  Json::Value line = {{"game", r.game},
                      {"floors", r.floors},
                      {"moves", r.moves},
                      {"coins", r.coins},
                      {"frames", r.frames},
                      {"violations", r.violations},
                      {"violationFrames", r.violationFrames},
                      {"refused", r.refusedDrops},
                      {"unreachable", r.unreachable},
                      {"stuck", r.stuck},
                      {"replayAgrees", r.replayAgrees},
                      {"axePicks", r.axePicks},
                      {"replacements", r.replacements},
                      {"faults", r.faults}};
  return line.dump();
}

AutoplaySession::AutoplaySession(GameApp& app, HeadlessRunner& headless, std::ostream& out, std::ostream& err)
    : app_(app),
      headless_(headless),
      out_(out),
      err_(err),
      silent_(std::make_unique<std::ostringstream>()),
      runner_(std::make_unique<ScenarioRunner>(app, headless, *silent_, err)) {
  frameCheck_ = app_.engine().frameEnded.Subscribe([this] { CheckFrame(); });
}

AutoplaySession::~AutoplaySession() = default;

void AutoplaySession::WatchBoard(Board& board) {
  watched_ = &board;
  tally_.Reset();
  coinsAtStart_ = Coins();
  current_ = AutoplayGameReport{};
  tally_.Update(board);
  lastCountFloor_ = board.floorCount();
  lastFreeCells_ = FreeCells(TakeBoardSnapshot(board));
  mirror_.reset();
  mirrorEvents_ = 0;
  if (const FigureSpawner* spawner = FigureSpawner::Instance.get(); spawner && rules_ && spawner->recorder().recording())
    mirror_.emplace(*rules_, spawner->recorder().record().seed);
}

void AutoplaySession::AddFault(InvariantViolation v) {
  std::string text = std::string(InvariantName(v.invariant)) + ": " + v.detail;
  if (!current_.seenFaults.insert(text).second) return;
  ++current_.violations;
  if (current_.faults.size() < kMaxFaultsListed) current_.faults.push_back(std::move(text));
}

// The mirror follows the game's own record as it grows: every laid figure, axe strike, new deal and continue is done
// on the core too, so the core decides each of them on its own and the frame check compares the two boards.
void AutoplaySession::FollowRecord() {
  const FigureSpawner* spawner = FigureSpawner::Instance.get();
  if (!mirror_ || !spawner) return;
  if (!spawner->recorder().recording()) {
    mirror_.reset();  // offers put in by hand: the game is no longer the core's
    return;
  }
  const std::vector<core::GameEvent>& events = spawner->recorder().record().events;
  for (; mirrorEvents_ < events.size(); ++mirrorEvents_)
    if (!core::ApplyEvent(*mirror_, events[mirrorEvents_])) {
      AddFault({Invariant::Core, "the core cannot make move " + std::to_string(mirrorEvents_ + 1) + " of the game"});
      mirror_.reset();
      return;
    }
}

void AutoplaySession::CheckFrame() {
  Board* board = Board::Instance.get();
  if (!board) return;
  if (watched_.get() != board) WatchBoard(*board);
  ++current_.frames;
  BoardSnapshot snapshot = TakeBoardSnapshot(*board);
  snapshot.coinsEarned = Coins() - coinsAtStart_;
  snapshot.cubesLaid = tally_.Update(*board);
  // A floor completes at least half a second after its last cell was taken, so the frame before saw it full. (A saved
  // board rebuilt at its scene's start completes its floors within one frame; the bot's games never resume one.)
  snapshot.floorsCompleted = board->floorCount() - lastCountFloor_;
  snapshot.freeCellsBefore = lastFreeCells_;
  lastCountFloor_ = board->floorCount();
  lastFreeCells_ = FreeCells(snapshot);
  std::vector<InvariantViolation> broken = CheckBoardInvariants(snapshot);
  FollowRecord();
  if (rules_)
    for (InvariantViolation& v : CompareViewWithModel(snapshot, *rules_)) broken.push_back(std::move(v));
  if (mirror_)
    for (InvariantViolation& v : CompareWithCore(snapshot, *rules_, mirror_->board())) broken.push_back(std::move(v));
  if (!broken.empty()) ++current_.violationFrames;
  for (InvariantViolation& v : broken) AddFault(std::move(v));
}

// Carries the figure of the slot over the cells the core placed it on; true once the scene has laid it (the mirror
// follows at the end of the frame, from the game's record).
bool AutoplaySession::Drag(int slot, core::Anchor at) {
  const FigureSpawner* spawner = FigureSpawner::Instance.get();
  Figure* figure = spawner ? OfferedIn(*spawner, slot) : nullptr;
  if (!figure || !mirror_) return false;
  const int kind = mirror_->offered()[static_cast<std::size_t>(slot)];
  const core::Anchor first = rules_->FirstCubeCell(kind, at);
  const Ref<GameObject> root = &figure->gameObject();
  try {
    runner_->commands().Run("drag", {std::to_string(slot), std::to_string(first.column), std::to_string(first.row)});
  } catch (const ScenarioError&) {
    return false;
  }
  return !root || root->isDestroying();
}

// The core player's move on the mirror, laid through the real input path. The scene must offer what the core dealt
// and lay the figure where the core says it fits; another legal move is tried only when the drag cannot reach it.
AutoplayTurn AutoplaySession::TakeCoreTurn() {
  AutoplayTurn turn;
  const FigureSpawner* spawner = FigureSpawner::Instance.get();
  if (!mirror_ || !spawner) return turn;
  for (int slot = 0; slot < static_cast<int>(core::kDealSlots); ++slot) {
    const int kind = mirror_->offered()[static_cast<std::size_t>(slot)];
    const Figure* offered = OfferedIn(*spawner, slot);
    const std::string inScene = offered ? offered->gameObject().name : "nothing";
    const std::string inCore = kind >= 0 ? rules_->figures()[static_cast<std::size_t>(kind)].shape.kind : "nothing";
    if (inScene != inCore)
      AddFault({Invariant::Core, "slot " + std::to_string(slot) + " offers " + inScene + ", the core dealt " + inCore});
  }
  const auto started = std::chrono::steady_clock::now();
  const std::optional<core::PlayerMove> move = player_->Choose(*mirror_);
  thinkSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  ++movesThought_;
  if (!move) return turn;
  turn.found = true;
  if (Drag(move->slot, move->at)) {
    turn.laid = true;
    return turn;
  }
  ++turn.refused;
  for (const core::PlayerMove& other : player_->EveryMove(*mirror_)) {
    if (other.slot == move->slot && other.at == move->at) continue;
    if (Drag(other.slot, other.at)) {
      turn.laid = true;
      return turn;
    }
    ++turn.unreachable;
    if (turn.unreachable >= AutoplayBot::kMovesTriedPerTurn) break;
  }
  return turn;
}

// The record the game kept of itself, replayed on the core, must reach the floors and coins the game reached.
void AutoplaySession::CheckReplay(AutoplayGameReport& report) {
  const FigureSpawner* spawner = FigureSpawner::Instance.get();
  if (!spawner || !rules_) return;
  if (!spawner->recorder().recording()) {
    report.replayAgrees = false;
    return;
  }
  std::string text = core::EncodeGameRecord(spawner->recorder().record());
  // A lost game has written its record beside its save: that file is the one replayed.
  if (report.floors >= 0 && Lost(*Board::Instance))
    if (auto file = Files::ReadAllText(RatingGameRecorder::RecordPath(scene_), core::GameRecord::kMaxTextBytes + 1))
      text = *file;
  const core::ReplayOutcome replay = core::ReplayGameText(*rules_, text);
  report.replayAgrees = replay.valid && replay.floors == report.floors && replay.coins == report.coins;
  if (!report.replayAgrees)
    AddFault({Invariant::Core, "the replay reaches " + std::to_string(replay.floors) + " floors and " +
                                   std::to_string(replay.coins) + " coins" +
                                   (replay.error.empty() ? "" : " (" + replay.error + ")")});
}

// Runs frames until no line sweep or floor completion is under way and the camera has stopped rising, so the
// previews the bot reads and the screen points it aims at hold still. False when the board never settles.
bool AutoplaySession::WaitForSettledBoard() {
  Vector3 last = Camera::main ? Camera::main->transform().position() : Vector3(0);
  for (long frame = 0; frame < kSettleFrames; ++frame) {
    const Board* board = Board::Instance.get();
    if (!board || Lost(*board)) return true;
    const Vector3 now = Camera::main ? Camera::main->transform().position() : Vector3(0);
    if (board->isSettled() && now == last && frame > 0) return true;
    last = now;
    headless_.RunFrames(1);
  }
  return false;
}

bool AutoplaySession::WaitForGameOver(long maxFrames) {
  for (long frame = 0; frame < maxFrames; ++frame) {
    const Board* board = Board::Instance.get();
    if (board && Lost(*board)) return true;
    headless_.RunFrames(1);
  }
  return false;
}

void AutoplaySession::PlayMoves(AutoplayGameReport& report) {
  AutoplayBot bot(*runner_);
  const auto takeTurn = [&] { return mirror_ ? TakeCoreTurn() : bot.TakeTurn(); };
  while (report.moves < kMaxMovesPerGame && !app_.engine().quitRequested()) {
    WaitForSettledBoard();
    const Board* board = Board::Instance.get();
    if (!board) return;
    if (Lost(*board)) {
      if (mirror_ && !mirror_->lost())
        AddFault({Invariant::Core, "the scene declared the game lost, the core finds a move"});
      if (UsePowerUp(report)) continue;
      return;
    }
    AutoplayTurn turn = takeTurn();
    if (!turn.found) {
      // The lose test may still be on its way (it follows a floor check by a second); once it is due, a board that
      // offers no reachable move and is not lost leaves the player stuck.
      if (WaitForGameOver(kLoseTestFrames)) continue;
      turn = takeTurn();
    }
    report.refusedDrops += turn.refused;
    report.unreachable += turn.unreachable;
    if (!turn.laid) {
      if (UsePowerUp(report)) continue;
      report.stuck = true;
      return;
    }
    ++report.moves;
  }
}

bool AutoplaySession::UsePowerUp(AutoplayGameReport& report) {
  if (!powerUps_) return false;
  switch (powerUps_->UseOne()) {
    case AutoplayPowerUps::Used::AxePick:
      ++report.axePicks;
      return true;
    case AutoplayPowerUps::Used::Replacement:
      ++report.replacements;
      return true;
    case AutoplayPowerUps::Used::None:
      break;
  }
  return false;
}

// Through the countdown to the game-over panel; true once it shows.
bool AutoplaySession::WaitForGameOverPanel() {
  for (long frame = 0; frame < kGameOverFrames && !GameOverPanelShown(); ++frame) headless_.RunFrames(1);
  return GameOverPanelShown();
}

// The next game, through the game-over panel's restart control, or the pause panel's when the game was not lost.
// A quit that comes between two taps stops the restart: the frames that would show the next control never run.
void AutoplaySession::Restart(bool fromGameOverPanel) {
  const auto tap = [this](const char* widget) {
    if (!app_.engine().quitRequested()) runner_->commands().Run("tap", {widget});
  };
  if (fromGameOverPanel) {
    if (auto close = FindShownWidget(headless_.engine(), kLeaderboardClose); close && close->active) tap(kLeaderboardClose);
    tap(kGameOverRestart);
    return;
  }
  tap(kPauseControl);
  tap(kPauseRestart);
}

std::optional<AutoplayGameReport> AutoplaySession::PlayGame(int index) {
  Board* board = Board::Instance.get();
  if (board && watched_.get() != board) WatchBoard(*board);
  AutoplayGameReport report;
  PlayMoves(report);
  if (app_.engine().quitRequested()) return std::nullopt;
  board = Board::Instance.get();
  report.game = index;
  report.floors = board ? board->floorCount() : 0;
  const bool panelShown = board && Lost(*board) && WaitForGameOverPanel();
  report.coins = Coins() - coinsAtStart_;
  // The game's frames and broken rules up to its restart; the restart's own frames belong to the next game.
  report.frames = current_.frames;
  CheckReplay(report);
  report.violations = current_.violations + report.refusedDrops + (report.stuck ? 1 : 0);
  report.violationFrames = current_.violationFrames;
  report.faults = current_.faults;
  if (report.refusedDrops > 0 && report.faults.size() < kMaxFaultsListed)
    report.faults.push_back("drop: the board showed a figure fitting and then sent it back");
  if (report.stuck && report.faults.size() < kMaxFaultsListed)
    report.faults.push_back("stuck: no move the player could reach, and the game was never declared lost");
  if (powerUps_) AutoplayPowerUps::StoreFirstRunCounts();
  Restart(panelShown);
  return report;
}

void AutoplaySession::ReportProgress(int played, int games, double seconds) {
  err_ << "autoplay: " << played << "/" << games << " games, " << Fixed(played / std::max(seconds, 1e-9), 1)
       << " games/s\n";
  err_.flush();
}

int AutoplaySession::Run(const AutoplayOptions& options) {
  app_.EnsureStoreLoaded();
  GameStore::SetBool("isTutorial", true);  // the bot plays rating games, never the first-run tutorial
  if (options.powerUps) {
    powerUps_ = std::make_unique<AutoplayPowerUps>(*runner_);
    AutoplayPowerUps::StoreFirstRunCounts();
  }
  if (!app_.Start(options.scene)) {
    err_ << "autoplay: cannot start the scene " << options.scene << '\n';
    return 2;
  }
  if (!Board::Instance) {
    err_ << "autoplay: the scene " << options.scene << " has no board\n";
    return 2;
  }
  scene_ = options.scene;
  rules_ = ShippedRules(options.scene);
  if (rules_) {
    player_ = std::make_unique<core::BoardPlayer>(
        *rules_, options.quickPlayer ? core::PlayerPolicy::Quick : core::PlayerPolicy::LookAhead);
    if (Board* board = Board::Instance.get()) WatchBoard(*board);
  }
  const auto started = std::chrono::steady_clock::now();
  const int progressEvery = options.games >= 20 ? std::max(1, options.games / 20) : 0;
  long long violations = 0;
  int maxFloors = 0;
  long long floors = 0, moves = 0;
  int played = 0, replaysAgreeing = 0;
  std::map<int, int> floorsSeen;
  try {
    for (; played < options.games && !headless_.QuitIfSignalled(); ++played) {
      const std::optional<AutoplayGameReport> finished = PlayGame(played + 1);
      if (!finished) break;
      const AutoplayGameReport& report = *finished;
      out_ << AutoplayReportLine(report) << '\n';
      out_.flush();
      violations += report.violations;
      floors += report.floors;
      moves += report.moves;
      replaysAgreeing += report.replayAgrees ? 1 : 0;
      ++floorsSeen[report.floors];
      maxFloors = std::max(maxFloors, report.floors);
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
      if (progressEvery > 0 && (played + 1) % progressEvery == 0) ReportProgress(played + 1, options.games, seconds);
    }
  } catch (const ScenarioError& e) {
    err_ << "autoplay: game " << played + 1 << ": " << e.what() << '\n';
    return 2;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  err_ << "autoplay: " << played << " games of " << options.scene << " in " << Fixed(seconds, 1) << " s ("
       << Fixed(played / std::max(seconds, 1e-9), 2) << " games/s); floors: best " << maxFloors << ", mean "
       << Fixed(played > 0 ? static_cast<double>(floors) / played : 0, 2) << "; violations: " << violations
       << (played < options.games ? "; stopped by a quit signal" : "") << '\n';
  err_ << "autoplay: " << moves << " moves (" << Fixed(static_cast<double>(moves) / std::max(seconds, 1e-9), 0)
       << " moves/s), the core player thinking "
       << Fixed(movesThought_ > 0 ? thinkSeconds_ / static_cast<double>(movesThought_) * 1e6 : 0, 1)
       << " us a move; replays agreeing " << replaysAgreeing << "/" << played << "; floors distribution";
  for (const auto& [count, seen] : floorsSeen) err_ << ' ' << count << ':' << seen;
  err_ << '\n';
  err_.flush();
  return violations > 0 ? 1 : 0;
}

}  // namespace sky
