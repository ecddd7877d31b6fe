/*
 * Decodes a submitted record, replays it on the rules of the statistic's board, and returns either
 * the height reached or the reason there is none.
 */
#include "server/ScoreVerifier.h"

#include "board/core/GameRecord.h"

namespace sky::server {

VerifiedScore ReplayingVerifier::Replay(std::string_view statistic, std::string_view text) const {
  const auto started = std::chrono::steady_clock::now();
  VerifiedScore verified;
  const RatingRules::Board* board = rules_.Find(statistic);
  std::string error;
  const std::optional<core::GameRecord> record = core::DecodeGameRecord(text, &error);
  if (!board) {
    verified.why = "no rules for this statistic";
  } else if (!record) {
    verified.why = "not a game record: " + error;
  } else if (record->scene != board->scene) {
    verified.why = "a record of " + record->scene + ", not of " + board->scene;
  } else {
    // The branches above have ruled out a missing board, an undecodable record and a different
    // scene, so both can be dereferenced here.
    const core::ReplayOutcome outcome = core::ReplayGame(board->rules, *record);
    if (outcome.valid) verified.height = outcome.height;
    else verified.why = "the record does not replay: " + outcome.error;
  }
  // Refusals are timed as well, and the time includes decoding.
  verified.took = std::chrono::steady_clock::now() - started;
  return verified;
}

}  // namespace sky::server
