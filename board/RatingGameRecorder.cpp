/*
 * Gathers the moves of the running game in memory and carries them over a restart. Begin or TakeUp
 * opens the record, Add appends to it while recording is on, and Write stores what has been
 * gathered. TakeUp accepts a stored record only after replaying its moves on a new rules game and
 * comparing the end with the save.
 */
#include "board/RatingGameRecorder.h"

#include "board/PoolRules.h"
#include "persistence/JsonSave.h"
#include "platform/core/Log.h"
#include "platform/files/Files.h"

namespace sky {

std::string RatingGameRecorder::RecordPath(std::string_view scene) {
  return Files::PersistentPath(std::string(scene) + ".replay");
}

void RatingGameRecorder::Begin(std::string scene, int side, std::uint64_t seed) {
  record_ = core::GameRecord{std::move(scene), side, seed, {}};
  recording_ = true;
}

bool RatingGameRecorder::TakeUp(std::string scene, int side, const JsonSave& save, core::DealStream& stream) {
  // Switched off first, so every early return below leaves recording off.
  recording_ = false;
  const std::string path = RecordPath(scene);
  if (!Files::Exists(path)) return false;
  const std::optional<std::string> text = Files::ReadAllText(path, core::GameRecord::kMaxTextBytes + 1);
  if (!text) {  // too large, a pipe, a folder: moved aside unread before the next write takes its place
    Debug::LogWarning("The replay record " + Files::SetAsideNote(path, Files::SetAside(path)));
    return false;
  }
  std::string error;
  std::optional<core::GameRecord> record = core::DecodeGameRecord(*text, &error);
  if (!record) {  // damaged: its text is kept before the next write replaces it
    const std::optional<std::string> copy = Files::KeepDamagedCopy(path, *text);
    Debug::LogWarning("The replay record " + path + " is damaged (" + error + "); the game goes on unrecorded" +
                      (copy ? ", the damaged file is saved as " + *copy : ""));
    return false;
  }
  // A full record is refused too, because the Resume event added below needs a free place.
  if (record->scene != scene || record->side != side || record->full()) return false;
  const std::optional<core::BoardRules> rules = ShippedRules(scene);
  if (!rules) return false;
  core::BoardGame game(*rules, record->seed);
  for (const core::GameEvent& event : record->events)
    if (!core::ApplyEvent(game, event)) return false;
  // The save must hold the board the record reaches: its floors and as many cubes on each floor.
  const core::BoardState& board = game.board();
  if (board.floors != save.floor || board.cells.taken.count() != static_cast<int>(save.FirstFloor.size()) ||
      board.cells.upper.count() != static_cast<int>(save.SecondFloor.size()))
    return false;
  // The caller's stream is set only from here on, after the last test, so a refused record leaves
  // it as it was.
  core::GameRecord resumed = std::move(*record);
  resumed.events.push_back({core::GameEvent::Kind::Resume});
  const core::DealStream after = game.stream();
  record_ = std::move(resumed);
  stream = after;
  recording_ = true;
  return true;
}

void RatingGameRecorder::Add(const core::GameEvent& event) {
  if (!recording_) return;
  // The first move that finds no room ends the recording, so the warning comes once and the record
  // holds no gap between its moves.
  if (record_.full()) {
    Debug::LogWarning("The replay record of " + record_.scene + " is full; the rest of the game is not recorded");
    recording_ = false;
    return;
  }
  record_.events.push_back(event);
}

bool RatingGameRecorder::Write() const {
  // The scene names the file and is empty until a game was begun or taken up. The recording flag
  // is not asked, so a record that has ended can still be written.
  if (record_.scene.empty()) return false;
  if (Files::WriteAllTextAtomic(RecordPath(record_.scene), core::EncodeGameRecord(record_))) return true;
  Debug::LogError("Cannot write the replay record " + RecordPath(record_.scene));
  return false;
}

}  // namespace sky
