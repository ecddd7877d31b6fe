// The rules core's player: how long free cells wait for their figures, and what it makes of a floor's last pocket.
#include "board/core/BoardPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/PoolRules.h"
#include "tests/board/core/CoreFixture.h"

namespace sky::core {
namespace {

int FigureOfKind(const BoardRules& rules, const std::string& kind) {
  for (std::size_t f = 0; f < rules.figures().size(); ++f)
    if (rules.figures()[f].shape.kind == kind) return static_cast<int>(f);
  ADD_FAILURE() << "no figure " << kind;
  return -1;
}

// The small pool draws its four figures alike, a quarter each: a cell only the single cube fills waits 4 draws, and
// a draw that fits nothing better is left for later.
TEST(CorePlayerWait, FreeCellsWaitForTheFiguresThatCanFillThemExactly) {
  const BoardRules rules = testing::SmallRules(5);
  const BoardPlayer player(rules, PlayerPolicy::LookAhead);
  struct Case {
    const char* name;
    std::vector<std::string> picture;  // '#' the free cells to fill
    double wait;
  };
  const Case cases[] = {
      {"nothing to fill", {"....."}, 0},
      {"one cell", {"#...."}, 4},
      {"the same cell elsewhere", {".....", ".....", "....#"}, 4},
      {"a domino across: its own figure", {".##.."}, 4},
      {"a domino down: two single cubes", {"#....", "#...."}, 8},
      {"two cells apart: two single cubes", {"#...#"}, 8},
      {"three across: a domino and a cube, in either order", {"###.."}, 6},
      {"three down: its own line", {"#....", "#....", "#...."}, 4},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(player.FiguresToFill(testing::CellsOfPicture(rules, c.picture)), c.wait, 1e-9) << c.name;
}

TEST(CorePlayerWait, CellsNoFigureCanFillAndTooManyCellsAreNeverFilled) {
  const BoardRules dominoes(3, {{"Line2H", {{0, 0}, {1, 0}}, {1, 1}}}, {1});
  const BoardPlayer player(dominoes, PlayerPolicy::LookAhead);
  EXPECT_EQ(player.FiguresToFill(testing::CellsOfPicture(dominoes, {"#.."})), BoardPlayer::kNeverFilled);
  EXPECT_NEAR(player.FiguresToFill(testing::CellsOfPicture(dominoes, {"##."})), 1, 1e-9);
  const BoardRules nine = testing::SmallRules(9);
  const BoardPlayer onNine(nine, PlayerPolicy::LookAhead);
  EXPECT_EQ(onNine.FiguresToFill(nine.allCells()), BoardPlayer::kNeverFilled) << "too many cells to work out";
}

// The floor's last free cells are a strip of six along the bottom row; a domino laid inside it keeps one pocket
// (four cells wait for lines and single cubes) rather than two apart.
TEST(CorePlayer, AFloorsLastStripIsNotCutInTwo) {
  const BoardRules rules = *ShippedRules("RatingGame");
  BoardGame game(rules, 5);
  const std::vector<std::string> bottomRowStrip(8, ".........");
  std::vector<std::string> picture = bottomRowStrip;
  picture.push_back("######...");
  const CellBits strip = testing::CellsOfPicture(rules, picture);
  game.board().cells.taken = rules.allCells() & ~strip;
  game.board().cells.fullLine = FullLines(rules, game.board().cells.taken);
  game.SetOffer({FigureOfKind(rules, "Line2H"), FigureOfKind(rules, "Square2"), FigureOfKind(rules, "Line3V")});
  const BoardPlayer player(rules, PlayerPolicy::LookAhead);
  for (int laid = 0; laid < 3; ++laid) {
    const auto move = player.Choose(game);
    ASSERT_TRUE(move);
    ASSERT_NE(game.Play(move->slot, move->at).landing, Landing::None);
  }
  const CellBits free = rules.allCells() & ~game.board().cells.taken;
  const int left = free.count();
  ASSERT_GE(left, 4) << "only the domino fits the strip";
  int first = -1, last = -1;
  free.ForEach([&](int cell) {
    if (first < 0) first = cell;
    last = cell;
  });
  EXPECT_EQ(last - first + 1, left) << "the free cells of the bottom row are one run";
}

}  // namespace
}  // namespace sky::core
