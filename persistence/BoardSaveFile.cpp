/*
 * Loads and stores the JSON save of one scene's board, putting a fresh save in place of one it
 * cannot use. ReadBoardSave tests for a missing, interrupted, unreadable and damaged save in that
 * order, and returns a record only when none applies. The rebuild of a scene belongs between
 * MarkResumeStarted and MarkResumeFinished, because a mark still present at the next read counts
 * as an interrupted rebuild.
 */
#include "persistence/BoardSaveFile.h"

#include <filesystem>

#include "persistence/BoardSaveCodec.h"
#include "platform/core/Log.h"
#include "platform/files/Files.h"

namespace sky {
namespace {

// Keeps the damaged text aside, then makes the file sound again; all of it said in one line.
void SetDamagedFileAside(const std::string& path, const std::string& text, const std::vector<DataProblem>& problems) {
  const std::optional<std::string> copy = Files::KeepDamagedCopy(path, text);
  // The damaged bytes are replaced only once they are safe elsewhere.
  const bool replaced = copy && WriteBoardSave(path, FreshGameSave());
  std::string line = "The board save " + path + " is damaged (" + SummarizeProblems(problems) +
                     "); none of it is resumed and the scene starts a fresh board";
  if (!copy) line += "; no copy of the damaged file could be saved, so it is left untouched";
  else line += ", the damaged file is saved as " + *copy + (replaced ? "" : " and could not be replaced");
  Debug::LogWarning(std::move(line));
}

// The reader has said why; the file is moved aside unread and a fresh save takes its place, as with damaged text.
void SetUnreadableFileAside(const std::string& path) {
  const std::optional<std::string> aside = Files::SetAside(path);
  // Written only after the move succeeded; otherwise the fresh save would overwrite the sole copy
  // of the file.
  if (aside) WriteBoardSave(path, FreshGameSave());
  Debug::LogWarning("The board save " + Files::SetAsideNote(path, aside));
}

}  // namespace

std::string BoardSavePath(std::string_view nameScene) { return Files::PersistentPath(std::string(nameScene) + ".json"); }

namespace {
// Stops WriteBoardSave and MarkResumeStarted only; reading, setting aside and removing a mark go
// on.
bool boardSavesOff = false;

std::string ResumeMarkPath(const std::string& path) { return path + ".resuming"; }
}  // namespace

void SetBoardSavesKeptOff(bool off) { boardSavesOff = off; }

bool WriteBoardSave(const std::string& path, const JsonSave& save) {
  if (boardSavesOff) return false;
  return Files::WriteAllTextAtomic(path, BoardSaveFileText(save));
}

void MarkResumeStarted(const std::string& path) {
  if (!boardSavesOff) Files::WriteAllTextAtomic(ResumeMarkPath(path), "");
}

void MarkResumeFinished(const std::string& path) {
  std::error_code ignored;
  // The error_code overload does not throw, and a mark that does not exist is no error, so no
  // matching start is needed.
  std::filesystem::remove(ResumeMarkPath(path), ignored);
}

BoardSaveRead ReadBoardSave(const std::string& path) {
  if (!Files::Exists(path)) {
    // A leftover mark would make the next save written at this path be set aside unread.
    MarkResumeFinished(path);
    return {BoardSaveStatus::kMissing, std::nullopt};
  }
  if (Files::Exists(ResumeMarkPath(path))) {
    const std::optional<std::string> aside = Files::SetAside(path);
    if (aside) WriteBoardSave(path, FreshGameSave());
    // If the mark stayed, the fresh save just written would be refused at the next read too.
    MarkResumeFinished(path);
    Debug::LogWarning("The board save " + path + " was being resumed when the game last stopped; it is not resumed "
                      "again, " + (aside ? "it is kept as " + *aside + " and the scene starts a fresh board"
                                         : "and it could not be moved aside"));
    return {BoardSaveStatus::kNotResumed, std::nullopt};
  }
  const std::optional<std::string> text = Files::ReadAllText(path, ReadCap::kBoardSave);
  if (!text) {
    SetUnreadableFileAside(path);
    return {BoardSaveStatus::kUnreadable, std::nullopt};
  }
  Loaded<JsonSave> loaded = DecodeBoardSave(*text, std::filesystem::path(path).filename().string());
  // One problem rejects the whole record: with one damaged cube among 81, the decoder's value
  // would hold only 80.
  if (!loaded.clean()) {
    SetDamagedFileAside(path, *text, loaded.problems);
    return {BoardSaveStatus::kDamaged, std::nullopt};
  }
  return {BoardSaveStatus::kRead, std::move(loaded.value)};
}

}  // namespace sky
