#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/core/BoardGame.h"

namespace sky::core {

// One thing the player did to a rating game.
struct GameEvent {
  enum class Kind {
    Lay,       // the figure of `slot` laid with its top-left corner on (column, row)
    Strike,    // the axe on (column, row)
    Redeal,    // the offered figures replaced by a new deal
    Continue,  // the game continued after its loss: the next floor emptied
    Resume,    // the game left and resumed from its save: the board rebuilt from the save record, then a new deal
  };
  Kind kind = Kind::Lay;
  int slot = 0;
  int column = 0;
  int row = 0;
  bool operator==(const GameEvent&) const = default;
};

// A rating game as a pure function: its scene, its board's side, the seed of its deal and what the player did.
// Text form, one JSON object on one line:
//   {"scene":"RatingGame","side":9,"seed":"1234567890","moves":"0ad1cf2aax03r..."}
// "seed" is a decimal string (all 64 bits survive any JSON reader). "moves" holds one token per event: a lay is the
// slot digit 0-2 followed by the column and the row as letters ('a' is 0); "x" with column and row letters is the
// axe; "r" a new deal; "c" a continue; "s" a resume from the save.
struct GameRecord {
  std::string scene;
  int side = 9;
  std::uint64_t seed = 0;
  std::vector<GameEvent> events;

  // Bounds: a record longer than this is not a game's (a thousand floors take about 100,000 events).
  static constexpr std::size_t kMaxEvents = 400000;
  static constexpr std::size_t kMaxTextBytes = kMaxEvents * 3 + 512;

  bool full() const { return events.size() >= kMaxEvents; }
  bool operator==(const GameRecord&) const = default;
};

std::string EncodeGameRecord(const GameRecord& record);
// The record of the text; nothing (with the reason in `error`) when it is not one.
std::optional<GameRecord> DecodeGameRecord(std::string_view text, std::string* error = nullptr);

// Does one recorded event on the game; false when it cannot be made (an empty slot, a figure that fits neither floor
// there, the axe on an empty cell, a continue of a game not lost).
bool ApplyEvent(BoardGame& game, const GameEvent& event);

// What replaying a record came to.
struct ReplayOutcome {
  bool valid = false;   // every event could be done as recorded
  std::string error;    // why not, with the event's position
  int floors = 0;
  long long coins = 0;  // 1 a cube laid by the player
  int height = 0;       // floors times the ruler's 4
  int moves = 0;
  bool lost = false;    // the game ended lost
};

// Plays the record's events on a fresh game of these rules seeded with its seed. Bounded work: at most kMaxEvents
// events, each a constant amount of board work.
// With `streamAfter`, the deal's stream as the replay leaves it (where a resumed game's deal goes on).
ReplayOutcome ReplayGame(const BoardRules& rules, const GameRecord& record, DealStream* streamAfter = nullptr);
// The same from the record's text.
ReplayOutcome ReplayGameText(const BoardRules& rules, std::string_view text);

}  // namespace sky::core
