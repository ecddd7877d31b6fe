/*
 * Keeps settings in memory and brings them to disk by two routes: FlushIfDue encodes the entries
 * and hands the text to the background writer, while Flush writes on the calling thread. Setters
 * mark the store dirty only when an entry really changes, and both routes clear that mark. One
 * background write at most is under way; the next FlushIfDue or Flush picks up its outcome, and a
 * failure sets the mark again with a longer delay.
 */
#include "platform/store/PreferenceStore.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/json/FlatObjectReader.h"
#include "platform/files/Files.h"

namespace sky {
namespace {

// After a failed write (disk full, folder gone) the next attempts come more and more rarely, so a lasting fault
// does not fill the log; a success resets the delay.
constexpr double kLongestRetryDelaySeconds = 8.0;

struct DefaultStore {
  std::unique_ptr<PreferenceStore> store;
};

std::unique_ptr<PreferenceStore>& DefaultSlot() { return Engine::Current().State<DefaultStore>().store; }

}  // namespace

PreferenceStore::PreferenceStore(std::string filePath) : filePath_(std::move(filePath)) { Load(); }

PreferenceStore& PreferenceStore::Default() {
  auto& store = DefaultSlot();
  if (!store) store = std::make_unique<PreferenceStore>(Files::PersistentPath(kFileName));
  return *store;
}

// Destroys the old store, so references obtained from Default() dangle. After a null, the next
// Default() loads the file again.
void PreferenceStore::ReplaceDefault(std::unique_ptr<PreferenceStore> store) { DefaultSlot() = std::move(store); }

void PreferenceStore::Load() {
  if (!Files::Exists(filePath_)) return;
  const std::optional<std::string> text = Files::ReadAllText(filePath_, ReadCap::kPreferenceFile);
  // Unreadable differs from missing: going on as an empty store would let a later flush overwrite
  // settings still on disk.
  if (!text) {
    writable_ = false;
    Debug::LogError("The preference file " + filePath_ + " cannot be read; it is left untouched and this run's settings "
                    "will not be saved");
    return;
  }
  DecodedPreferences decoded = DecodePreferences(*text);
  entries_ = std::move(decoded.value);
  if (decoded.problems.empty()) return;
  const std::optional<std::string> copy = Files::KeepDamagedCopy(filePath_, *text);
  Debug::LogWarning("The preference file " + filePath_ + " is damaged: " + SummarizeProblems(decoded.problems) + "; kept " +
                    std::to_string(entries_.size()) + " entries" +
                    (copy ? ", the damaged file is saved as " + *copy
                          : "; no copy of it could be saved, so it is left untouched and this run's settings are kept in "
                            "memory only"));
  // The damaged bytes are replaced only once they are safe elsewhere.
  if (copy) MarkDirty();
  else writable_ = false;
}

bool PreferenceStore::HasKey(const std::string& key) const { return entries_.Contains(key); }

std::string PreferenceStore::GetString(const std::string& key, const std::string& fallback) const {
  const PreferenceValue* value = entries_.Find(key);
  const auto* text = value ? std::get_if<std::string>(value) : nullptr;
  return text ? *text : fallback;
}

int PreferenceStore::GetInt(const std::string& key, int fallback) const {
  const PreferenceValue* value = entries_.Find(key);
  const auto* number = value ? std::get_if<std::int32_t>(value) : nullptr;
  return number ? *number : fallback;
}

void PreferenceStore::SetString(const std::string& key, std::string value) {
  const PreferenceValue* old = entries_.Find(key);
  // The type is tested first because std::get throws on the other one. Text "5" over the integer 5
  // is a change; equal text is not and causes no write.
  if (old && std::holds_alternative<std::string>(*old) && std::get<std::string>(*old) == value) return;
  entries_.Set(key, std::move(value));
  MarkDirty();
}

void PreferenceStore::SetInt(const std::string& key, int value) {
  const PreferenceValue* old = entries_.Find(key);
  if (old && std::holds_alternative<std::int32_t>(*old) && std::get<std::int32_t>(*old) == value) return;
  entries_.Set(key, std::int32_t{value});
  MarkDirty();
}

void PreferenceStore::DeleteKey(const std::string& key) {
  if (entries_.Erase(key)) MarkDirty();
}

void PreferenceStore::DeleteAll() {
  if (entries_.empty()) return;
  entries_.Clear();
  MarkDirty();
}

void PreferenceStore::KeepInMemoryOnly() { writable_ = false; }

void PreferenceStore::MarkDirty() {
  // Later changes keep the first one's time, so a steady stream of them cannot put off the write
  // forever.
  if (dirty_) return;
  dirty_ = true;
  dirtySince_ = lastSeenTime_;
}

void PreferenceStore::FlushIfDue(double realtimeSeconds) {
  // Set before collecting, which counts a failed write's retry delay from this time.
  lastSeenTime_ = realtimeSeconds;
  CollectBackgroundWrite();
  if (inFlight_ || !dirty_ || !writable_) return;
  // Empty when the change came before the first frame time, as after a repair in Load; the wait
  // then starts now.
  if (!dirtySince_) dirtySince_ = realtimeSeconds;
  if (realtimeSeconds - *dirtySince_ < retryDelay_) return;
  inFlight_ = BackgroundWrites::Submit(filePath_, EncodePreferences(entries_));
  // Cleared at hand-over, so a change made during the write marks the store dirty again and goes
  // out with the next one.
  dirty_ = false;
  dirtySince_.reset();
}

// The background writer logs a failure itself (on the main thread); here the store only takes the text back as pending.
void PreferenceStore::CollectBackgroundWrite() {
  if (!inFlight_ || !inFlight_->finished()) return;
  const bool written = inFlight_->outcome().written;
  inFlight_.reset();
  if (written) {
    retryDelay_ = kFlushDelaySeconds;
    return;
  }
  dirty_ = true;
  Retry(lastSeenTime_.value_or(0));
}

void PreferenceStore::Retry(double fromSeconds) {
  dirtySince_ = fromSeconds;
  // Doubles from 0.25: the first failure waits 0.5 s, then 1, 2, 4 and at most 8.
  retryDelay_ = std::min(retryDelay_ * 2, kLongestRetryDelaySeconds);
}

bool PreferenceStore::Flush() {
  // Waiting first keeps the older text from landing over the newer. If that write failed,
  // collecting it restores the dirty mark and the write below tries again.
  if (inFlight_) {
    BackgroundWrites::WaitFor(filePath_);
    CollectBackgroundWrite();
  }
  if (!dirty_) return true;
  if (!writable_) return false;
  if (!Files::WriteAllTextAtomic(filePath_, EncodePreferences(entries_))) return false;
  dirty_ = false;
  dirtySince_.reset();
  retryDelay_ = kFlushDelaySeconds;
  return true;
}

}  // namespace sky
