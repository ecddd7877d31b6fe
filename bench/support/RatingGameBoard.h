#pragma once
#include <functional>
#include <string>

#include "bench/support/ScriptedGame.h"
#include "board/Board.h"

namespace sky::bench {

// Which cells of a 9 by 9 board hold a cube: (column, row).
using CellPattern = std::function<bool(int column, int row)>;

// What a rating game is resumed with: the completed floors and the cubes of the current and the next floor.
struct ResumedBoard {
  int floors = 0;
  CellPattern current;
  CellPattern next;
};

// The game's own "RatingGame" scene, run headless in a data folder of its own and resumed from a save file: the
// completed floors are rebuilt through the board's Load (one AutoBuild floor each), then the saved cubes of both
// floors are laid, exactly as a player's resumed game is. `offer` replaces the dealt figures (three kinds of data/).
class RatingGameBoard {
 public:
  RatingGameBoard(const ResumedBoard& resumed, const std::string& offer);

  // Empty when the scene stands as asked; otherwise what went wrong.
  const std::string& error() const { return error_.empty() ? game_.error() : error_; }
  Board& board() { return *Board::Instance; }
  HeadlessRunner& headless() { return game_.headless(); }
  void Frames(long count) { game_.headless().RunFrames(count); }
  // Runs the scenario commands (one a line) against the running game; false, with error() set, when one fails.
  bool Run(const std::string& script);
  // Picks up the figure of a slot and carries it until its first cube is over the cell; false when it cannot.
  bool HoldOver(int slot, int column, int row);
  const std::string& dataFolder() const { return game_.dataFolder(); }

  // The save file of a board of `resumed` in `folder` (the world positions a save records for the 9 by 9 board).
  static void WriteSave(const std::string& folder, const ResumedBoard& resumed);

 private:
  ScriptedGame game_;
  std::string error_;  // the scene's own faults; the game's are game_.error()
};

}  // namespace sky::bench
