#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/files/BackgroundWrites.h"
#include "platform/store/PreferenceFile.h"

namespace sky {

// The engine's persistent preference store: text and integer entries kept in memory and written as one file.
// A change becomes durable at the next Flush (the engine calls it at pause, quit and scene load: it writes at once and
// returns once the file is on disk) or through FlushIfDue, which the engine calls once per frame and which hands the
// store's text to the background writer at most kFlushDelaySeconds after the first unflushed change, so the frame
// never waits on the disk. Every write goes through the atomic writer, so the file on disk is always one complete state.
class PreferenceStore {
 public:
  static constexpr double kFlushDelaySeconds = 0.25;
  static constexpr const char* kFileName = "prefs.json";

  // Loads the file at filePath (missing means empty). A damaged file never stops the game: the entries that can be read
  // are kept, one warning is logged, a copy of the damaged file is kept aside and the repaired store is written back.
  // When no copy can be saved, the damaged file is left as it is and the run keeps its settings in memory only.
  explicit PreferenceStore(std::string filePath);

  // The current engine's store, loaded on first use from kFileName in the persistent data folder. It goes with the
  // engine (unflushed changes are lost then); the next engine loads it again.
  static PreferenceStore& Default();
  static void ReplaceDefault(std::unique_ptr<PreferenceStore> store);

  bool HasKey(const std::string& key) const;
  // The entry's value; the fallback when the key is absent or holds the other type.
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  int GetInt(const std::string& key, int fallback = 0) const;
  void SetString(const std::string& key, std::string value);
  void SetInt(const std::string& key, int value);
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Notes an unflushed change. The time of the change is taken as the last time FlushIfDue was given.
  void MarkDirty();
  // Starts a background write when dirty and kFlushDelaySeconds have passed since the first unflushed change (engine
  // real time); one write at a time. A background write that failed makes the store dirty again, retried later.
  void FlushIfDue(double realtimeSeconds);
  // Writes now when dirty, after the background write under way. False when the write failed or the file must be left
  // alone; the change stays pending then.
  bool Flush();

  // From now on changes stay in memory for the rest of the run: nothing is written and no flush logs a failure. For a
  // data folder that cannot be written, where the reason has been said once already.
  void KeepInMemoryOnly();

  // Whether a change has not been handed to a write yet.
  bool dirty() const { return dirty_; }
  const std::string& filePath() const { return filePath_; }
  const PreferenceEntries& entries() const { return entries_; }

 private:
  void Load();
  void CollectBackgroundWrite();
  void Retry(double fromSeconds);

  std::string filePath_;
  PreferenceEntries entries_;
  bool dirty_ = false;
  bool writable_ = true;  // false when the file must be left alone (unreadable, or damaged with no copy) or cannot be written
  std::optional<double> dirtySince_;
  std::optional<double> lastSeenTime_;
  double retryDelay_ = kFlushDelaySeconds;
  std::shared_ptr<const BackgroundWrites::Ticket> inFlight_;
};

}  // namespace sky
