// A whole game on the rules core: the deal's own stream, the save record, the replay record and the player.
#include "board/core/BoardGame.h"

#include <gtest/gtest.h>

#include <set>

#include "board/FigureDeal.h"
#include "board/PoolRules.h"
#include "board/core/BoardPlayer.h"
#include "board/core/BoardSaveRecord.h"
#include "board/core/GameRecord.h"
#include "platform/core/Random.h"
#include "tests/board/core/CoreFixture.h"

namespace sky::core {
namespace {

// Both rule sets are loaded on the first call and live until the program ends, so games and
// players can be built on the returned reference. Any side other than 7 gets the 9x9 rules.
const BoardRules& Rating(int side) {
  static const BoardRules nine = *ShippedRules("RatingGame");
  static const BoardRules seven = *ShippedRules("RatingGame7x7");
  return side == 7 ? seven : nine;
}

// The board's own stream deals exactly what the engine's generator dealt from the same seed, so moving the deal off
// the engine's generator changed no game.
TEST(CoreDeal, TheBoardsStreamDealsAsTheEnginesGeneratorDidFromTheSameSeed) {
  const std::vector<float> ranges = Rating(9).ranges();
  for (std::uint64_t seed : {0ull, 1ull, 42ull, 0xdeadbeefull}) {
    // Both generators restart from the same seed, and each deal is compared in turn. One extra
    // draw on either side would shift the deals after it, so 50 deals also check how many numbers
    // a deal consumes.
    Random::Seed(seed);
    DealStream stream(seed);
    for (int deal = 0; deal < 50; ++deal) ASSERT_EQ(DealFigures(ranges, kDealSlots, stream), sky::DealFigures(ranges))
        << "seed " << seed << " deal " << deal;
  }
}

TEST(CoreDeal, AGameFollowsFromItsSeedAlone) {
  BoardGame a(Rating(9), 7), b(Rating(9), 7), c(Rating(9), 8);
  EXPECT_EQ(a.offered(), b.offered());
  // A set keeps only distinct offers. More than 15 from 20 seeds shows that the seed matters,
  // while leaving room for a few chance repeats.
  std::set<BoardGame::Offer> offers;
  for (std::uint64_t seed = 0; seed < 20; ++seed) offers.insert(BoardGame(Rating(9), seed).offered());
  EXPECT_GT(offers.size(), 15u);
}

TEST(CoreGame, TheThirdLaidFigureBringsANewDealAndAnEmptySlotCannotBePlayed) {
  BoardGame game(Rating(9), 3);
  const BoardPlayer player(Rating(9), PlayerPolicy::Quick);
  for (int i = 0; i < 2; ++i) {
    const auto move = player.Choose(game);
    ASSERT_TRUE(move);
    // The first Play must land, otherwise the refusal on the next line would say nothing about the
    // emptied slot.
    ASSERT_NE(game.Play(move->slot, move->at).landing, Landing::None);
    EXPECT_EQ(game.Play(move->slot, move->at).landing, Landing::None) << "the slot is empty now";
  }
  const auto third = player.Choose(game);
  ASSERT_TRUE(third);
  game.Play(third->slot, third->at);
  for (int figure : game.offered()) EXPECT_GE(figure, 0);
  // Play was called five times, but the two refused calls do not count as moves.
  EXPECT_EQ(game.moves(), 3);
}

TEST(CoreSaveRecord, ABoardRoundTripsThroughItsSaveRecord) {
  const BoardRules& rules = Rating(9);
  BoardGame game(rules, 11);
  const BoardPlayer player(rules, PlayerPolicy::Quick);
  // Up to 40 turns give a board with some history; the loop ends early if the game is lost.
  for (int i = 0; i < 40 && !game.lost(); ++i)
    if (const auto move = player.Choose(game)) game.Play(move->slot, move->at);
  BoardState rebuilt = FromSavedBoard(rules, ToSavedBoard(rules, game.board()));
  // A rebuilt board starts with 0 coins, as the next test shows, so they have to be supplied
  // separately.
  rebuilt.coins = game.board().coins;
  EXPECT_EQ(rebuilt.cells.taken, game.board().cells.taken);
  EXPECT_EQ(rebuilt.cells.upper, game.board().cells.upper);
  EXPECT_EQ(rebuilt.cells.covered, game.board().cells.covered);
  EXPECT_EQ(rebuilt.floors, game.board().floors);
  EXPECT_EQ(rebuilt.material, game.board().material);
}

TEST(CoreSaveRecord, ASavedCubeOnATakenCellGoesOnTopAndOffBoardCubesAreLeftOut) {
  const BoardRules rules = testing::SmallRules(3);
  // Cell 0,0 is listed twice: material 5 takes the cell and material 6 goes on top of it. The cube
  // at 9,9 lies outside the 3x3 board and is dropped. The cube at 1,1 comes from the second list,
  // but with nothing beneath it, it ends up as a taken cell and not as an upper one.
  const SavedBoard saved{2, {{0, 0, 5}, {0, 0, 6}, {9, 9, 1}}, {{1, 1, 2}}};
  const BoardState board = FromSavedBoard(rules, saved);
  EXPECT_EQ(board.floors, 2);
  EXPECT_EQ(board.cells.taken, testing::CellsOfPicture(rules, {"#..", ".#.", "..."}));
  EXPECT_EQ(board.cells.upper, testing::CellsOfPicture(rules, {"#..", "...", "..."}));
  EXPECT_TRUE(board.cells.covered.test(0));
  EXPECT_EQ(board.upperMaterial[0], 6);
  EXPECT_EQ(board.coins, 0);
}

TEST(CoreReplay, ARecordRoundTripsAsTextAndReplaysToTheSameResult) {
  const BoardRules& rules = Rating(9);
  // The seed fills all 64 bits, more than a double can hold exactly, so a text form that passed it
  // through a floating-point number would fail the round trip.
  GameRecord record{"RatingGame", 9, 0xfeedfacecafebeefull, {}};
  BoardGame game(rules, record.seed);
  const BoardPlayer player(rules, PlayerPolicy::Quick);
  // The cap of 500 moves ends the loop even if the player keeps the game alive.
  while (!game.lost() && game.moves() < 500) {
    const auto move = player.Choose(game);
    if (!move) break;
    game.Play(move->slot, move->at);
    // Events are stored in the order they were played, because the replay has only the seed and
    // this order to rebuild the game from.
    record.events.push_back({GameEvent::Kind::Lay, move->slot, move->at.column, move->at.row});
    // The resume is recorded right where it happened, between the 30th lay and the next one, so
    // that the replay meets it at the same point.
    if (game.moves() == 30) {
      game.Resume();
      record.events.push_back({GameEvent::Kind::Resume});
    }
  }
  const std::string text = EncodeGameRecord(record);
  EXPECT_EQ(DecodeGameRecord(text), record);
  const ReplayOutcome outcome = ReplayGameText(rules, text);
  EXPECT_TRUE(outcome.valid) << outcome.error;
  EXPECT_EQ(outcome.floors, game.board().floors);
  EXPECT_EQ(outcome.coins, game.board().coins);
  // Each finished floor adds 4 to the height, so 3 floors give 12.
  EXPECT_EQ(outcome.height, game.board().floors * 4);
  EXPECT_EQ(outcome.moves, game.moves());
  EXPECT_EQ(outcome.lost, game.lost());
}

TEST(CoreReplay, DamagedOrImpossibleRecordsAreRefusedWithAReason) {
  const BoardRules& rules = Rating(9);
  struct Case {
    const char* name;
    std::string text;
    // False when the text cannot be read as a record at all; true when it reads well and only
    // playing it against the rules shows that it is impossible. The moves 0aa0ae, for example,
    // decode as two lays, but the second finds slot 0 already empty.
    bool decodes;
  };
  const Case cases[] = {
      {"not JSON", "{\"scene\":", false},
      {"seed as a number", R"({"scene":"RatingGame","side":9,"seed":5,"moves":""})", false},
      {"seed not a number", R"({"scene":"RatingGame","side":9,"seed":"5x","moves":""})", false},
      {"unknown move letter", R"({"scene":"RatingGame","side":9,"seed":"5","moves":"0aaq"})", false},
      {"cut short lay", R"({"scene":"RatingGame","side":9,"seed":"5","moves":"0a"})", false},
      {"deep nesting", std::string(1000, '[') + std::string(1000, ']'), false},
      {"too large", std::string(GameRecord::kMaxTextBytes + 1, ' '), false},
      {"a board of another side", R"({"scene":"RatingGame7x7","side":7,"seed":"5","moves":""})", true},
      {"the same slot twice in one deal", R"({"scene":"RatingGame","side":9,"seed":"5","moves":"0aa0ae"})", true},
      {"a continue before any loss", R"({"scene":"RatingGame","side":9,"seed":"5","moves":"c"})", true},
      {"the axe on an empty cell", R"({"scene":"RatingGame","side":9,"seed":"5","moves":"xee"})", true},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(DecodeGameRecord(c.text, &error).has_value(), c.decodes) << c.name;
    // Takes the raw text, so both kinds of bad record must come back from this one call as invalid
    // and with a reason.
    const ReplayOutcome outcome = ReplayGameText(rules, c.text);
    EXPECT_FALSE(outcome.valid) << c.name;
    EXPECT_FALSE(outcome.error.empty()) << c.name;
  }
}

// The look-ahead player against the quick one over the same seeds: thinking ahead must pay, and neither player ever
// finds itself without a move on a game that is not lost.
TEST(CorePlayer, LookingAheadBuildsMoreFloorsThanTheQuickJudgement) {
  const BoardRules& rules = Rating(9);
  // Plays one game for each of the seeds 1 to 40 and sums the floors. Both policies meet the same
  // seeds, so the totals differ through the choice of moves and not through luckier deals.
  auto floorsOver = [&](PlayerPolicy policy) {
    const BoardPlayer player(rules, policy);
    int floors = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
      BoardGame game(rules, seed);
      // A strong player might go on for very long, so a game is cut off at 3000 moves and its
      // floors so far still count.
      while (!game.lost() && game.moves() < 3000) {
        const auto move = player.Choose(game);
        if (!move) {
          // A non-fatal failure with a break, because gtest's fatal assertions cannot be used in a
          // function that returns a value.
          ADD_FAILURE() << "no move on a game not lost, seed " << seed;
          break;
        }
        // The call inside the check also advances the game. The landing the player predicted must
        // be the one the game reports.
        EXPECT_EQ(game.Play(move->slot, move->at).landing, move->landing);
      }
      floors += game.board().floors;
    }
    return floors;
  };
  const int quick = floorsOver(PlayerPolicy::Quick);
  const int ahead = floorsOver(PlayerPolicy::LookAhead);
  // Strictly more than double: if the quick player built 30 floors, looking ahead needs at least
  // 61.
  EXPECT_GT(ahead, 2 * quick) << "look-ahead " << ahead << ", quick " << quick;
}

}  // namespace
}  // namespace sky::core
