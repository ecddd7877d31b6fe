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
  kUnreadable,  // the file exists but cannot be read (not a regular file, too large, a read error): one error says
                // why, and the file is moved aside unread and replaced by FreshGameSave (left as it is when it cannot move)
  kDamaged,     // the text is not a sound board save: one warning names what is wrong and where the text went
  kNotResumed,  // its last rebuild never finished: moved aside unread and replaced by FreshGameSave, one warning
};

struct BoardSaveRead {
  BoardSaveStatus status = BoardSaveStatus::kMissing;
  std::optional<JsonSave> record;  // only with kRead: a damaged file gives no record, never a half-salvaged board
};

// Reads a board save file. A damaged file's text is first kept aside next to it ("<path>.damaged-<UTC time>") and the
// file is then replaced by FreshGameSave, so the next read finds a sound file; when no copy can be written the damaged
// file is left untouched.
// A save whose last rebuild into a scene never finished (the game crashed or was killed on it) is not read again: it
// is moved aside unread, as an unreadable file is, so a save that crashes the game cannot crash every start after.
BoardSaveRead ReadBoardSave(const std::string& path);

// Around the rebuild of a scene from its save: the mark "<path>.resuming" says a rebuild is under way until it ends.
void MarkResumeStarted(const std::string& path);
void MarkResumeFinished(const std::string& path);

}  // namespace sky
