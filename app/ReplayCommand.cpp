/*
 * Decodes a recorded game, replays it under its scene's rules and prints the outcome as one JSON
 * line. A file that cannot be read gives only a message on `err`; later failures still print the
 * line, with the reason in "error".
 */
#include "app/ReplayCommand.h"

#include <ostream>

#include "board/PoolRules.h"
#include "board/core/GameRecord.h"
#include "platform/files/Files.h"
#include "platform/json/Json.h"

namespace sky {
namespace {

bool IsRatingScene(const std::string& scene) { return scene == "RatingGame" || scene == "RatingGame7x7"; }

}  // namespace

int RunReplay(const std::string& file, std::ostream& out, std::ostream& err) {
  // The limit is one byte past the cap, so a text of exactly kMaxTextBytes fits under it.
  const std::optional<std::string> text = Files::ReadAllText(file, core::GameRecord::kMaxTextBytes + 1);
  if (!text) {
    err << "replay: cannot read " << file << '\n';
    return 1;
  }
  std::string error;
  const std::optional<core::GameRecord> record = core::DecodeGameRecord(*text, &error);
  Json::Value line = Json::Value::object();
  core::ReplayOutcome outcome;
  // The order matters: the later branches read record->scene, so a failed decode must be caught
  // first.
  if (!record) {
    outcome.error = error;
  } else if (!IsRatingScene(record->scene)) {
    outcome.error = "the record is not of a rating game";
  } else if (const std::optional<core::BoardRules> rules = ShippedRules(record->scene)) {
    outcome = core::ReplayGame(*rules, *record);
  } else {
    outcome.error = "no figure pool for " + record->scene;
  }
  line["valid"] = outcome.valid;
  // An undecoded record prints an empty scene, so the member is there on every line.
  line["scene"] = record ? record->scene : std::string();
  line["floors"] = outcome.floors;
  line["coins"] = outcome.coins;
  line["height"] = outcome.height;
  line["moves"] = outcome.moves;
  line["lost"] = outcome.lost;
  if (!outcome.error.empty()) line["error"] = outcome.error;
  out << line.dump() << '\n';
  out.flush();
  return outcome.valid ? 0 : 1;
}

}  // namespace sky
