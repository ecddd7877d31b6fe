#pragma once
#include <optional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/autoplay/BoardInvariants.h"
#include "app/autoplay/LaidCubeTally.h"
#include "board/core/BoardGame.h"
#include "board/core/BoardPlayer.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace sky {

class AutoplayPowerUps;
struct AutoplayTurn;
class GameApp;
class HeadlessRunner;
class ScenarioRunner;
class Board;

struct AutoplayOptions {
  int games = 1;
  std::string scene = "RatingGame";
  bool powerUps = false;  // a lost board is saved with the power-ups while they last (a fresh player's uses a game)
  bool quickPlayer = false;  // choose moves by the core player's quick judgement instead of its look-ahead
};

// What one game came to: one JSON line on the output.
struct AutoplayGameReport {
  int game = 0;
  int floors = 0;
  int moves = 0;
  long long coins = 0;
  long frames = 0;
  long violations = 0;       // distinct broken rules (a rule broken on another cell counts again)
  long violationFrames = 0;  // frames that ended with a broken rule
  int refusedDrops = 0;      // drops the board's previews showed fitting, then sent back (counted among the violations)
  int unreachable = 0;       // moves the drag could not carry out once the figure was picked up
  bool stuck = false;        // no move the bot could reach, yet the board never declared the game lost (a violation)
  bool replayAgrees = true;  // the game's replay record, replayed on the rules core, reaches the same floors and coins
  int axePicks = 0;          // cubes struck out with the axe pick
  int replacements = 0;      // deals replaced
  std::vector<std::string> faults;  // the first few distinct broken rules, with their cells
  std::set<std::string> seenFaults;
};

std::string AutoplayReportLine(const AutoplayGameReport& report);

// Plays rating games through the scenario runner, each move chosen by the rules core's player on a mirror of the
// board (a core game dealt from the scene's deal seed) and carried out with the runner's drag: each game to its loss, through the countdown
// and the game-over panel, and on to the next through the panel's restart control. The board's invariants are
// checked at the end of every frame. Exit code 0, 1 when any rule was broken, 2 when the scene cannot be played.
class AutoplaySession {
 public:
  static constexpr std::size_t kMaxFaultsListed = 5;

  AutoplaySession(GameApp& app, HeadlessRunner& headless, std::ostream& out, std::ostream& err);
  ~AutoplaySession();
  AutoplaySession(const AutoplaySession&) = delete;
  AutoplaySession& operator=(const AutoplaySession&) = delete;

  int Run(const AutoplayOptions& options);

 private:
  // Nothing when a quit (SIGTERM, Ctrl-C) cut the game short: an unfinished game is not reported.
  std::optional<AutoplayGameReport> PlayGame(int index);
  void CheckFrame();
  void WatchBoard(Board& board);
  bool WaitForSettledBoard();
  bool WaitForGameOver(long maxFrames);
  void PlayMoves(AutoplayGameReport& report);
  bool UsePowerUp(AutoplayGameReport& report);
  bool WaitForGameOverPanel();
  void Restart(bool fromGameOverPanel);
  void ReportProgress(int played, int games, double seconds);
  AutoplayTurn TakeCoreTurn();
  bool Drag(int slot, core::Anchor at);
  void AddFault(InvariantViolation v);
  void FollowRecord();
  void CheckReplay(AutoplayGameReport& report);

  GameApp& app_;
  HeadlessRunner& headless_;
  std::ostream& out_;
  std::ostream& err_;
  std::unique_ptr<std::ostream> silent_;  // the runner's own output: the bot prints nothing through it
  std::unique_ptr<ScenarioRunner> runner_;
  Subscription frameCheck_;

  Ref<Board> watched_;
  LaidCubeTally tally_;
  long long coinsAtStart_ = 0;
  int lastCountFloor_ = 0;
  int lastFreeCells_ = 0;
  AutoplayGameReport current_;
  std::unique_ptr<AutoplayPowerUps> powerUps_;  // with --powerups
  std::string scene_;
  std::optional<core::BoardRules> rules_;
  std::unique_ptr<core::BoardPlayer> player_;
  std::optional<core::BoardGame> mirror_;  // the board as the rules core sees it, following the game's record
  std::size_t mirrorEvents_ = 0;           // the record's events the mirror has done
  double thinkSeconds_ = 0;
  long long movesThought_ = 0;
};

}  // namespace sky
