#include "app/autoplay/AutoplaySession.h"

#include <algorithm>
#include <chrono>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "app/GameApp.h"
#include "app/ScenarioRunner.h"
#include "app/autoplay/AutoplayBot.h"
#include "app/autoplay/AutoplayPowerUps.h"
#include "app/autoplay/BoardSnapshot.h"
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
  lastCountFloor_ = board.CountFloor;
  lastFreeCells_ = FreeCells(TakeBoardSnapshot(board));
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
  snapshot.floorsCompleted = board->CountFloor - lastCountFloor_;
  snapshot.freeCellsBefore = lastFreeCells_;
  lastCountFloor_ = board->CountFloor;
  lastFreeCells_ = FreeCells(snapshot);
  const std::vector<InvariantViolation> broken = CheckBoardInvariants(snapshot);
  if (!broken.empty()) ++current_.violationFrames;
  for (const InvariantViolation& v : broken) {
    std::string text = std::string(InvariantName(v.invariant)) + ": " + v.detail;
    if (!current_.seenFaults.insert(text).second) continue;
    ++current_.violations;
    if (current_.faults.size() < kMaxFaultsListed) current_.faults.push_back(std::move(text));
  }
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
  while (report.moves < kMaxMovesPerGame && !app_.engine().quitRequested()) {
    WaitForSettledBoard();
    const Board* board = Board::Instance.get();
    if (!board) return;
    if (Lost(*board)) {
      if (UsePowerUp(report)) continue;
      return;
    }
    AutoplayTurn turn = bot.TakeTurn();
    if (!turn.found) {
      // The lose test may still be on its way (it follows a floor check by a second); once it is due, a board that
      // offers no reachable move and is not lost leaves the player stuck.
      if (WaitForGameOver(kLoseTestFrames)) continue;
      turn = bot.TakeTurn();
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
  report.floors = board ? board->CountFloor : 0;
  const bool panelShown = board && Lost(*board) && WaitForGameOverPanel();
  report.coins = Coins() - coinsAtStart_;
  // The game's frames and broken rules up to its restart; the restart's own frames belong to the next game.
  report.frames = current_.frames;
  report.violations = current_.violations + report.refusedDrops;
  report.violationFrames = current_.violationFrames;
  report.faults = current_.faults;
  if (report.refusedDrops > 0 && report.faults.size() < kMaxFaultsListed)
    report.faults.push_back("drop: the board showed a figure fitting and then sent it back");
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
  const auto started = std::chrono::steady_clock::now();
  const int progressEvery = options.games >= 20 ? std::max(1, options.games / 20) : 0;
  long long violations = 0;
  int maxFloors = 0;
  long long floors = 0;
  int played = 0;
  try {
    for (; played < options.games && !headless_.QuitIfSignalled(); ++played) {
      const std::optional<AutoplayGameReport> finished = PlayGame(played + 1);
      if (!finished) break;
      const AutoplayGameReport& report = *finished;
      out_ << AutoplayReportLine(report) << '\n';
      out_.flush();
      violations += report.violations;
      floors += report.floors;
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
  err_.flush();
  return violations > 0 ? 1 : 0;
}

}  // namespace sky
