// A rating game's replay record as the scene keeps it: written beside the save when the game is paused, taken up by
// the resumed game, which deals on from the record's stream, and replayed on the rules core to the scene's board.
#include <gtest/gtest.h>

#include <sstream>

#include "app/DragPointer.h"
#include "board/Board.h"
#include "board/Figure.h"
#include "board/FigureSpawner.h"
#include "board/PoolRules.h"
#include "board/core/BoardPlayer.h"
#include "board/core/GameRecord.h"
#include "platform/core/GameObject.h"
#include "tests/app/InProcessGameTest.h"

namespace sky {
namespace {

class ReplayRecordSceneTest : public testutil::InProcessGameTest {
 protected:
  static int Script(ScenarioRunner& runner, const std::string& text) {
    std::istringstream in(text);
    return runner.Run(in);
  }

  // The core game the scene's record describes so far.
  core::BoardGame CoreOfRecord() const {
    const core::GameRecord& record = FigureSpawner::Instance->recorder().record();
    core::BoardGame game(rules_, record.seed);
    for (const core::GameEvent& e : record.events) EXPECT_TRUE(core::ApplyEvent(game, e));
    return game;
  }

  // Lays `moves` figures chosen on the core through the runner's drag, checking first that the scene offers what the
  // core dealt.
  void PlayMoves(ScenarioRunner& runner, int moves) {
    const core::BoardPlayer player(rules_, core::PlayerPolicy::Quick);
    for (int i = 0; i < moves; ++i) {
      const core::BoardGame game = CoreOfRecord();
      for (int slot = 0; slot < 3; ++slot) {
        const Figure* offered = OfferedIn(*FigureSpawner::Instance, slot);
        const int kind = game.offered()[static_cast<std::size_t>(slot)];
        ASSERT_EQ(offered ? offered->gameObject().name : "nothing",
                  kind >= 0 ? rules_.figures()[static_cast<std::size_t>(kind)].shape.kind : "nothing")
            << "slot " << slot << " at move " << i;
      }
      const auto move = player.Choose(game);
      ASSERT_TRUE(move);
      const core::Anchor first = rules_.FirstCubeCell(game.offered()[static_cast<std::size_t>(move->slot)], move->at);
      runner.commands().Run("drag", {std::to_string(move->slot), std::to_string(first.column), std::to_string(first.row)});
      ASSERT_EQ(Script(runner, "wait 2\n"), 0);
    }
  }

  // The scene's current floor and next floor against the core's, cell for cell.
  static void ExpectSameCells(const core::BoardRules& rules, const core::BoardState& core) {
    const Board& board = *Board::Instance;
    EXPECT_EQ(board.floorCount(), core.floors);
    for (int column = 0; column < 9; ++column)
      for (int row = 0; row < 9; ++row) {
        const bool taken = board.takenTable()[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] == 1;
        EXPECT_EQ(taken, core.cells.taken.test(rules.IndexOf(column, row))) << column << ", " << row;
      }
    EXPECT_EQ(static_cast<int>(board.secondFloor.size()), core.cells.upper.count());
  }

  core::BoardRules rules_ = *ShippedRules("RatingGame");
};

TEST_F(ReplayRecordSceneTest, AResumedGameGoesOnWithItsRecordAndReplaysToTheScenesBoard) {
  std::size_t eventsBefore = 0;
  ASSERT_EQ(RunWith([&](ScenarioRunner& runner) {
              if (Script(runner, "set bool isTutorial true\nstart RatingGame\nframes 2\n") != 0) return 1;
              PlayMoves(runner, 8);
              eventsBefore = FigureSpawner::Instance->recorder().record().events.size();
              return Script(runner, "tap PauseBtn\napp pause\napp quit\n");
            }),
            0)
      << err_.str();
  EXPECT_EQ(eventsBefore, 8u);
  ASSERT_TRUE(std::filesystem::exists(folder_ / "RatingGame.replay"));

  ASSERT_EQ(RunWith([&](ScenarioRunner& runner) {
              if (!runner.app().Start("RatingGame") || Script(runner, "frames 2\n") != 0) return 1;
              const core::GameRecord& record = FigureSpawner::Instance->recorder().record();
              EXPECT_TRUE(FigureSpawner::Instance->recorder().recording());
              EXPECT_EQ(record.events.size(), eventsBefore + 1);
              EXPECT_EQ(record.events.back().kind, core::GameEvent::Kind::Resume);
              ExpectSameCells(rules_, CoreOfRecord().board());
              PlayMoves(runner, 4);
              ExpectSameCells(rules_, CoreOfRecord().board());
              return Script(runner, "tap PauseBtn\napp pause\napp quit\n");
            }),
            0)
      << err_.str();
  const auto text = Files::ReadAllText((folder_ / "RatingGame.replay").string());
  ASSERT_TRUE(text);
  const core::ReplayOutcome outcome = core::ReplayGameText(rules_, *text);
  EXPECT_TRUE(outcome.valid) << outcome.error;
  EXPECT_EQ(outcome.moves, 12);
}

}  // namespace
}  // namespace sky
