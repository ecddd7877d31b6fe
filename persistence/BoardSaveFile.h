#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "persistence/JsonSave.h"

namespace sky {

// "<persistent data folder>/<nameScene>.json": the board save of one game scene.
std::string BoardSavePath(std::string_view nameScene);

// Replaces the file with the record (byte-order mark, then compact JSON) as a whole or not at all, so a crash never
// leaves a torn save. False when it could not be written: the writer has logged one error and the file holds what it
// held before.
// While set (a data folder the game cannot write, said once at start), board saves are not attempted.
void SetBoardSavesKeptOff(bool off);
bool WriteBoardSave(const std::string& path, const JsonSave& save);

enum class BoardSaveStatus {
  kRead,        // the file held a sound record
  kMissing,     // there is no file
  kUnreadable,  // the file exists but cannot be read (not a regular file, too large, a read error): one error is logged
                // and the file is left as it is
  kDamaged,     // the text is not a sound board save: one warning names what is wrong and where the text went
};

struct BoardSaveRead {
  BoardSaveStatus status = BoardSaveStatus::kMissing;
  std::optional<JsonSave> record;  // only with kRead: a damaged file gives no record, never a half-salvaged board
};

// Reads a board save file. A damaged file's text is first kept aside next to it ("<path>.damaged-<UTC time>") and the
// file is then replaced by FreshGameSave, so the next read finds a sound file; when no copy can be written the damaged
// file is left untouched.
BoardSaveRead ReadBoardSave(const std::string& path);

}  // namespace sky
