/*
 * Records the board's events as short strings and checks what a drop, a loss, a save and a rebuild
 * tell. Listening starts only after the starting cubes are laid, so they and their coins stay out
 * of the record. Taking the record also empties it, so each expectation sees just what happened
 * since the last one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tests/board/GameOverFixture.h"

namespace sky {
namespace {

// The board tells what happens on it and knows nobody who listens: a record of its events, in the order raised.
class BoardEventsTest : public testutil::GameOverTest {
 protected:
  // Call it after the game is built, as it attaches to that board's events.
  void Listen() {
    BoardEvents& e = board->events;
    e.cubeLaid.AddListener([this](CellKey cell, bool next) {
      told.push_back(std::string(next ? "cube on top " : "cube ") + std::to_string(static_cast<int>(cell.x)) + "," +
                     std::to_string(static_cast<int>(cell.y)));
    });
    e.coinsEarned.AddListener([this](int coins) { told.push_back("coins " + std::to_string(coins)); });
    e.lineCompleted.AddListener([this](Vector3, Vector3) { told.push_back("line"); });
    e.floorCompleted.AddListener([this](int floors, bool rebuilding) {
      told.push_back("floor " + std::to_string(floors) + (rebuilding ? " rebuilt" : ""));
    });
    e.viewRising.AddListener([this] { told.push_back("view rises"); });
    e.gameLost.AddListener([this] { told.push_back("lost"); });
    e.gameToSave.AddListener([this](const JsonSave& record) {
      told.push_back("save of floor " + std::to_string(record.floor) + " with " +
                     std::to_string(record.FirstFloor.size()) + " cubes");
    });
  }
  std::vector<std::string> Take() { return std::exchange(told, {}); }

  std::vector<std::string> told;
};

TEST_F(BoardEventsTest, ADropTellsItsCubesCoinsLinesAndFloor) {
  BuildGame("RatingGame7x7", true, 7);
  for (int row = 0; row < 7; ++row)
    for (int column = 0; column < 7; ++column)
      if (column != 6 || row != 0) Plant(column, row);
  Seconds(3);
  Listen();
  Drop(Offer({{0, 0}}), 6, 0);
  Seconds(4);
  // The last cell completes row 0, column 6 and the floor: one cube changes its look, and its sweep is settled as the
  // floor completes, before the view rises.
  const std::vector<std::string> expected = {"cube 6,0", "coins 1", "floor 1", "line", "view rises"};
  // The whole record is compared, so an extra event fails too: row 0 and column 6 both finish, yet
  // only one line is told.
  EXPECT_EQ(Take(), expected);
}

TEST_F(BoardEventsTest, ALossAndASaveAreTold) {
  BuildGame("RatingGame7x7", true, 7);
  FillAllBut({{2, 2}, {4, 4}});
  Listen();
  // The free cells (2,2) and (4,4) do not touch, so a figure of two neighbouring cells fits
  // nowhere.
  Offer({{0, 0}, {1, 0}});
  board->DetectLose();
  EXPECT_EQ(Take(), std::vector<std::string>{"lost"});
  // Puts the game back in play by hand before the pause. Pausing and resuming together give one
  // save, with 49 - 2 = 47 cubes.
  board->isGameOver = false;
  engine_->SetPaused(true);
  engine_->SetPaused(false);
  EXPECT_EQ(Take(), std::vector<std::string>{"save of floor 0 with 47 cubes"});
}

TEST_F(BoardEventsTest, ARebuildTellsItsFloorsButEarnsAndShowsNothing) {
  BuildGame("Russia", false, 9);
  Listen();
  board->OpenLevel(2, 0);
  Seconds(1);
  const std::vector<std::string> told = Take();
  EXPECT_EQ(std::count(told.begin(), told.end(), "floor 1 rebuilt"), 1);
  EXPECT_EQ(std::count(told.begin(), told.end(), "floor 2 rebuilt"), 1);
  // Coins are matched by the start of the text, so any amount fails. Cubes laid by the rebuild may
  // still be told.
  for (const std::string& event : told)
    EXPECT_TRUE(event.rfind("coins", 0) != 0 && event != "view rises" && event != "line") << event;
}

}  // namespace
}  // namespace sky
