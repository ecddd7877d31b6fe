/*
 * Plays a seeded game on the rules of one scene, letting BoardPlayer choose each move, and encodes
 * the moves with scene, side and seed as a record. Rules that fail to load, or a scene without
 * rules, throw.
 */
#include "tests/server/support/RecordedGame.h"

#include <stdexcept>

#include "board/core/BoardPlayer.h"
#include "board/core/GameRecord.h"
#include "server/RatingRules.h"

namespace sky::servicetest {

RecordedGame PlayRecordedGame(const std::string& scene, std::uint64_t seed, int floors) {
  std::string error;
  const std::optional<server::RatingRules> rules = server::LoadRatingRules(SKYLOFT_DATA_DIR, error);
  if (!rules) throw std::runtime_error(error);
  // Points into `rules`, which therefore has to stay alive while the game is played.
  const core::BoardRules* boardRules = nullptr;
  for (const auto& [statistic, board] : rules->boards)
    if (board.scene == scene) boardRules = &board.rules;
  if (!boardRules) throw std::runtime_error("no rules for " + scene);
  core::BoardGame game(*boardRules, seed);
  const core::BoardPlayer player(*boardRules, core::PlayerPolicy::LookAhead);
  core::GameRecord record{scene, boardRules->side(), seed, {}};
  // Also ends before `floors` is reached when the game is lost or the player finds no move.
  while (game.board().floors < floors && !game.lost()) {
    const std::optional<core::PlayerMove> move = player.Choose(game);
    if (!move) break;
    game.Play(move->slot, move->at);
    // The event repeats exactly the slot and cell just played, so the record follows the game move
    // by move.
    record.events.push_back({core::GameEvent::Kind::Lay, move->slot, move->at.column, move->at.row});
  }
  return {core::EncodeGameRecord(record), game.height()};
}

}  // namespace sky::servicetest
