/*
 * Writes a game's events as a compact move string inside a JSON object, reads that text back, and
 * replays it on a fresh game. Decoding checks only the form and gives up at the first problem,
 * returning a reason and no partial record. Whether a move is possible is found out in the replay,
 * which applies the events in order. Dealt figures and results are not stored: they follow from
 * the seed and the moves.
 */
#include "board/core/GameRecord.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace sky::core {
namespace {

constexpr int kMaxNestingForRecord = 4;

char Letter(int value) { return static_cast<char>('a' + value); }
// The bound is the largest side supported, not the side of this record, so a cell off a smaller
// board still decodes.
bool IsLetter(char c) { return c >= 'a' && c < 'a' + kMaxSide; }
int ValueOf(char c) { return c - 'a'; }

std::optional<std::vector<GameEvent>> DecodeMoves(std::string_view moves, std::string& error) {
  std::vector<GameEvent> events;
  std::size_t i = 0;
  // Reads a column and a row letter at i, and moves i on only when both are valid.
  auto cell = [&](GameEvent& e) {
    if (i + 2 > moves.size() || !IsLetter(moves[i]) || !IsLetter(moves[i + 1])) return false;
    e.column = ValueOf(moves[i]);
    e.row = ValueOf(moves[i + 1]);
    i += 2;
    return true;
  };
  while (i < moves.size()) {
    // Tested before a token is read, so exactly kMaxEvents moves are still accepted.
    if (events.size() >= GameRecord::kMaxEvents) {
      error = "more than " + std::to_string(GameRecord::kMaxEvents) + " moves";
      return std::nullopt;
    }
    // Remembers where the token starts, so an error points to its first character, counted from 0,
    // even when a later letter is the bad one.
    const std::size_t at = i;
    const char c = moves[i++];
    GameEvent e;
    bool ok = true;
    // For example, "0ad" becomes a lay from slot 0 at column 0, row 3.
    if (c >= '0' && c <= '2') {
      e.kind = GameEvent::Kind::Lay;
      e.slot = c - '0';
      ok = cell(e);
    } else if (c == 'x') {
      e.kind = GameEvent::Kind::Strike;
      ok = cell(e);
    } else if (c == 'r') {
      e.kind = GameEvent::Kind::Redeal;
    } else if (c == 'c') {
      e.kind = GameEvent::Kind::Continue;
    } else if (c == 's') {
      e.kind = GameEvent::Kind::Resume;
    } else {
      ok = false;
    }
    if (!ok) {
      error = "\"moves\" cannot be read at character " + std::to_string(at);
      return std::nullopt;
    }
    events.push_back(e);
  }
  return events;
}

}  // namespace

// Values are written without a range check. Slots must be 0 to 2 and cells below kMaxSide for
// DecodeGameRecord to read the text back.
std::string EncodeGameRecord(const GameRecord& record) {
  std::string moves;
  // Three characters is the longest token, so the string does not have to grow.
  moves.reserve(record.events.size() * 3);
  for (const GameEvent& e : record.events) switch (e.kind) {
      case GameEvent::Kind::Lay:
        moves += static_cast<char>('0' + e.slot);
        moves += Letter(e.column);
        moves += Letter(e.row);
        break;
      case GameEvent::Kind::Strike:
        moves += 'x';
        moves += Letter(e.column);
        moves += Letter(e.row);
        break;
      case GameEvent::Kind::Redeal: moves += 'r'; break;
      case GameEvent::Kind::Continue: moves += 'c'; break;
      case GameEvent::Kind::Resume: moves += 's'; break;
    }
  nlohmann::ordered_json j = {
      {"scene", record.scene}, {"side", record.side}, {"seed", std::to_string(record.seed)}, {"moves", moves}};
  return j.dump();
}

std::optional<GameRecord> DecodeGameRecord(std::string_view text, std::string* error) {
  std::string why;
  auto fail = [&](std::string reason) -> std::optional<GameRecord> {
    if (error) *error = std::move(reason);
    return std::nullopt;
  };
  if (text.size() > GameRecord::kMaxTextBytes) return fail("the record is larger than a game's");
  // The record is a flat object: deeper nesting is refused before the parser sees it.
  int depth = 0;
  // Brackets inside strings count as well: a scene name with four opening brackets reaches depth 5
  // with the object's own brace and is refused.
  for (char c : text) {
    if (c == '{' || c == '[') ++depth;
    if (c == '}' || c == ']') --depth;
    if (depth > kMaxNestingForRecord) return fail("the record is nested too deeply");
  }
  // With exceptions off, malformed text gives a discarded value, which the object test below turns
  // into an ordinary failure.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!j.is_object()) return fail("the record is not a JSON object");
  GameRecord record;
  if (!j.contains("scene") || !j["scene"].is_string()) return fail("\"scene\" is missing");
  record.scene = j["scene"].get<std::string>();
  if (!j.contains("side") || !j["side"].is_number_integer()) return fail("\"side\" is missing");
  const auto side = j["side"].get<long long>();
  // The range is checked on the wide value, before it is narrowed to int.
  if (side < 1 || side > kMaxSide) return fail("\"side\" is not a board's");
  record.side = static_cast<int>(side);
  if (!j.contains("seed") || !j["seed"].is_string()) return fail("\"seed\" is missing");
  const std::string seed = j["seed"].get<std::string>();
  const auto [end, ec] = std::from_chars(seed.data(), seed.data() + seed.size(), record.seed);
  // Parsing stops at the first character that is not a digit, so "12x" fails the end test, and a
  // number too large for 64 bits fails through ec.
  if (ec != std::errc() || end != seed.data() + seed.size() || seed.empty()) return fail("\"seed\" is not a number");
  if (!j.contains("moves") || !j["moves"].is_string()) return fail("\"moves\" is missing");
  auto events = DecodeMoves(j["moves"].get<std::string>(), why);
  if (!events) return fail(why);
  record.events = std::move(*events);
  return record;
}

bool ApplyEvent(BoardGame& game, const GameEvent& e) {
  switch (e.kind) {
    case GameEvent::Kind::Lay: return game.Play(e.slot, {e.column, e.row}).landing != Landing::None;
    case GameEvent::Kind::Strike: return game.Strike(e.column, e.row);
    case GameEvent::Kind::Redeal: game.Redeal(); return true;
    case GameEvent::Kind::Continue:
      // Continue reports nothing back, so the loss is tested here first.
      if (!game.lost()) return false;
      game.Continue();
      return true;
    case GameEvent::Kind::Resume: game.Resume(); return true;
  }
  return false;
}

ReplayOutcome ReplayGame(const BoardRules& rules, const GameRecord& record, DealStream* streamAfter) {
  ReplayOutcome outcome;
  // Copies the totals from the game as it stands, so a failed replay still reports what the events
  // before the failure came to.
  auto finish = [&](const BoardGame& game) {
    outcome.floors = game.board().floors;
    outcome.coins = game.board().coins;
    outcome.height = game.height();
    outcome.moves = game.moves();
    outcome.lost = game.lost();
    if (streamAfter) *streamAfter = game.stream();
    return outcome;
  };
  // Built before the checks because finish needs a game to read, even when the record is refused.
  BoardGame game(rules, record.seed);
  if (record.side != rules.side()) {
    outcome.error = "the record is of a " + std::to_string(record.side) + " by " + std::to_string(record.side) +
                    " board";
    return finish(game);
  }
  // Repeated here because a record can be passed in without having been decoded from text.
  if (record.events.size() > GameRecord::kMaxEvents) {
    outcome.error = "the record has too many moves";
    return finish(game);
  }
  for (std::size_t i = 0; i < record.events.size(); ++i) {
    if (!ApplyEvent(game, record.events[i])) {
      // Moves are counted from 1 here, unlike the character positions in decoding errors.
      outcome.error = "move " + std::to_string(i + 1) + " cannot be made";
      return finish(game);
    }
  }
  outcome.valid = true;
  return finish(game);
}

ReplayOutcome ReplayGameText(const BoardRules& rules, std::string_view text) {
  std::string error;
  const std::optional<GameRecord> record = DecodeGameRecord(text, &error);
  // Text that cannot be decoded gives an invalid outcome with zero totals, and no game is started.
  if (!record) {
    ReplayOutcome outcome;
    outcome.error = error;
    return outcome;
  }
  return ReplayGame(rules, *record);
}

}  // namespace sky::core
