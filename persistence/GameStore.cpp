/*
 * Keeps the game's small values in three typed maps and writes them together as one text into the
 * preference entry Keys::SaveData. Setters first check that key and text survive the format, then
 * change a map and save; getters never touch the preferences. LoadData replaces the maps and hands
 * any problems to ReportDamage, which either writes the repaired maps back or switches the
 * preference store to memory only. It has to run before the first setter, which would otherwise
 * overwrite the stored entry.
 */
#include "persistence/GameStore.h"

#include <filesystem>

#include "persistence/StoredKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/json/FlatObjectReader.h"
#include "platform/files/Files.h"
#include "platform/store/PreferenceStore.h"
#include "platform/text/Utf8.h"

namespace sky {
namespace {

// The unnamed namespace makes this a different type from the struct of the same name in
// Data_LoaderController.cpp.
struct KeyValueMaps {
  StoreMaps maps;
};

StoreMaps& Maps() { return Engine::Current().State<KeyValueMaps>().maps; }

DecodedStore IntegerInPlaceOfText() {
  DecodedStore decoded;
  decoded.Problem("", "", "the entry holds an integer, not a text");
  return decoded;
}

// Expects the maps to hold the decoded entries already, since SaveData encodes them. The count
// comes from the caller because by then the decoded value has been moved from.
void ReportDamage(const std::string& text, const std::vector<DataProblem>& problems, std::size_t kept) {
  PreferenceStore& prefs = PreferenceStore::Default();
  const std::filesystem::path folder = std::filesystem::path(prefs.filePath()).parent_path();
  const std::optional<std::string> copy = Files::KeepDamagedCopy((folder / Keys::SaveData).string(), text);
  Debug::LogWarning("The stored game data (" + std::string(Keys::SaveData) + ") is damaged: " +
                    SummarizeProblems(problems) + "; kept " + std::to_string(kept) + " entries" +
                    (copy ? ", the damaged text is saved as " + *copy
                          : "; no copy of it could be saved, so it is left untouched and this run's progress is kept in "
                            "memory only"));
  // The damaged text is replaced only once it is safe elsewhere.
  if (copy) GameStore::SaveData();
  else prefs.KeepInMemoryOnly();
}

// The log's spelling of a key or text that may not be UTF-8.
std::string Quoted(const std::string& text) { return "\"" + text::SanitizeUtf8(text, true) + "\""; }

// Refuses a key with separators instead of stripping them as StorableText does: "a|b" would become
// "ab" and could overwrite another entry.
bool KeyAccepted(const std::string& key) {
  const StoreTextCheck check = CheckStoreText(key);
  if (check == StoreTextCheck::Clean) return true;
  Debug::LogError("Not stored: the key " + Quoted(key) + " " + Describe(check));
  return false;
}

// The text as it can be stored: separators are dropped with a warning, text that is not UTF-8 is refused.
std::optional<std::string> StorableText(const std::string& key, const std::string& text) {
  // Three outcomes: "abc" passes unchanged, "a|b&c" is stored as "abc", and text that is not UTF-8
  // gives nullopt.
  const StoreTextCheck check = CheckStoreText(text);
  if (check == StoreTextCheck::Clean) return text;
  if (check == StoreTextCheck::NotUtf8) {
    Debug::LogError("Not stored: the text for " + Quoted(key) + " " + Describe(check));
    return std::nullopt;
  }
  Debug::LogWarning("The text for " + Quoted(key) + " " + Describe(check) + "; they are left out");
  return WithoutStoreSeparators(text);
}

}  // namespace

void GameStore::Init() { LoadData(); }

void GameStore::LoadData() {
  PreferenceStore& prefs = PreferenceStore::Default();
  if (!prefs.HasKey(Keys::SaveData)) SaveData();
  // The entry may hold an integer instead of a text. For a stored 7, text becomes "7" for the
  // damaged copy, the decoded maps are empty and one problem is reported; get_if gives null for a
  // text entry.
  const auto* number = std::get_if<std::int32_t>(prefs.entries().Find(Keys::SaveData));
  const std::string text = number ? std::to_string(*number) : prefs.GetString(Keys::SaveData);
  DecodedStore decoded = number ? IntegerInPlaceOfText() : DecodeStore(text);
  // Must be counted before the move on the next line empties the decoded value of its meaning.
  const std::size_t kept = EntryCount(decoded.value);
  Maps() = std::move(decoded.value);
  if (!decoded.problems.empty()) ReportDamage(text, decoded.problems, kept);
}

void GameStore::SaveData() { PreferenceStore::Default().SetString(Keys::SaveData, EncodeStore(Maps())); }

// True does not tell which getter will find the value, as the key may be in any of the maps.
bool GameStore::HasKey(const std::string& key) {
  const StoreMaps& maps = Maps();
  return maps.strings.Contains(key) || maps.integers.Contains(key) || maps.floats.Contains(key);
}

void GameStore::SetInt(const std::string& key, int value) {
  if (!KeyAccepted(key)) return;
  Maps().integers.Set(key, value);
  SaveData();
}

void GameStore::SetFloat(const std::string& key, float value) {
  if (!KeyAccepted(key)) return;
  Maps().floats.Set(key, value);
  SaveData();
}

void GameStore::SetString(const std::string& key, const std::string& value) {
  if (!KeyAccepted(key)) return;
  std::optional<std::string> text = StorableText(key, value);
  // A refused text leaves the key's earlier value in place, and nothing is saved.
  if (!text) return;
  Maps().strings.Set(key, std::move(*text));
  SaveData();
}

// Going through SetInt gives the key check and the save; a later SetInt on the same key replaces
// the boolean.
void GameStore::SetBool(const std::string& key, bool value) { SetInt(key, value ? 1 : 0); }

int GameStore::GetInt(const std::string& key) {
  const std::int32_t* value = Maps().integers.Find(key);
  return value ? *value : 0;
}

float GameStore::GetFloat(const std::string& key) {
  const float* value = Maps().floats.Find(key);
  return value ? *value : 0.0f;
}

std::string GameStore::GetString(const std::string& key) {
  const std::string* value = Maps().strings.Find(key);
  return value ? *value : std::string();
}

bool GameStore::GetBool(const std::string& key) { return GetInt(key) == 1; }

const StoreMaps& GameStore::maps() { return Maps(); }

std::string GameStore::StoredText() { return PreferenceStore::Default().GetString(Keys::SaveData); }

}  // namespace sky
