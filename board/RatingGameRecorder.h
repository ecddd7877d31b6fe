#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "board/core/FigureDeal.h"
#include "board/core/GameRecord.h"

namespace sky {

struct JsonSave;

// The record of the running rating game: its seed and every move, kept beside the scene's save as
// "<scene>.replay" in the data folder, so the game can be replayed on the rules core (and its height trusted).
class RatingGameRecorder {
 public:
  static std::string RecordPath(std::string_view scene);

  // A fresh game dealt from this seed.
  void Begin(std::string scene, int side, std::uint64_t seed);
  // A resumed game: takes up the record kept beside the save when replaying it reaches the saved board, and puts
  // the deal's stream where the record left it. False (and no record) when there is none or it does not match.
  bool TakeUp(std::string scene, int side, const JsonSave& save, core::DealStream& stream);
  void End() { recording_ = false; }

  bool recording() const { return recording_; }
  void Add(const core::GameEvent& event);
  const core::GameRecord& record() const { return record_; }
  // Writes the record over its file as a whole or not at all; false (one error logged) when it cannot.
  bool Write() const;

 private:
  core::GameRecord record_;
  bool recording_ = false;
};

}  // namespace sky
