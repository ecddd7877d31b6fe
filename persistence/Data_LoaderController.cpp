/*
 * Keeps texts, integers and floats in three maps held by the current engine and mirrors them as
 * one text in the preference entry Keys::SaveData. LoadData fills the maps from that entry,
 * getters read only the maps, and each setter changes one map and then encodes all three again.
 * Init or LoadData has to run before the first setter, or that setter replaces the stored entry
 * with maps that lack its contents.
 */
#include "persistence/Data_LoaderController.h"

#include <filesystem>

#include "persistence/StoredKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/json/FlatObjectReader.h"
#include "platform/files/Files.h"
#include "platform/store/PreferenceStore.h"

namespace sky {
namespace {

struct KeyValueMaps {
  StoreMaps maps;
};

StoreMaps& Maps() { return Engine::Current().State<KeyValueMaps>().maps; }

void ReportDamage(const std::string& text, const DecodedStore& decoded) {
  // The entry has no file of its own, so the copy's base path is the preference file's folder plus
  // the entry key.
  const std::filesystem::path folder = std::filesystem::path(PreferenceStore::Default().filePath()).parent_path();
  const std::optional<std::string> copy = Files::KeepDamagedCopy((folder / Keys::SaveData).string(), text);
  Debug::LogWarning("The stored game data (" + std::string(Keys::SaveData) + ") is damaged: " +
                    SummarizeProblems(decoded.problems) + "; kept " + std::to_string(EntryCount(decoded.value)) + " entries" +
                    (copy ? ", the damaged text is saved as " + *copy : ", and no copy of it could be saved"));
  if (copy) Data_LoaderController::SaveData();
}

}  // namespace

void Data_LoaderController::Init() { LoadData(); }

void Data_LoaderController::LoadData() {
  PreferenceStore& prefs = PreferenceStore::Default();
  // Encodes the maps as they stand now, so that the read below finds an entry.
  if (!prefs.HasKey(Keys::SaveData)) SaveData();
  const std::string text = prefs.GetString(Keys::SaveData);
  DecodedStore decoded = DecodeStore(text);
  // The maps must be replaced before ReportDamage, which may call SaveData and so writes back
  // whatever they hold.
  Maps() = std::move(decoded.value);
  if (!decoded.problems.empty()) ReportDamage(text, decoded);
}

void Data_LoaderController::SaveData() { PreferenceStore::Default().SetString(Keys::SaveData, EncodeStore(Maps())); }

bool Data_LoaderController::HasKey(const std::string& key) {
  const StoreMaps& maps = Maps();
  return maps.strings.Contains(key) || maps.integers.Contains(key) || maps.floats.Contains(key);
}

// Leaves the other maps alone: after SetInt("a", 3) and SetFloat("a", 1.5f) both values exist, and
// each getter returns its own.
void Data_LoaderController::SetInt(const std::string& key, int value) {
  Maps().integers.Set(key, value);
  SaveData();
}

void Data_LoaderController::SetFloat(const std::string& key, float value) {
  Maps().floats.Set(key, value);
  SaveData();
}

void Data_LoaderController::SetString(const std::string& key, const std::string& value) {
  Maps().strings.Set(key, value);
  SaveData();
}

void Data_LoaderController::SetBool(const std::string& key, bool value) { SetInt(key, value ? 1 : 0); }

int Data_LoaderController::GetInt(const std::string& key) {
  const std::int32_t* value = Maps().integers.Find(key);
  return value ? *value : 0;
}

float Data_LoaderController::GetFloat(const std::string& key) {
  const float* value = Maps().floats.Find(key);
  return value ? *value : 0.0f;
}

std::string Data_LoaderController::GetString(const std::string& key) {
  const std::string* value = Maps().strings.Find(key);
  return value ? *value : std::string();
}

// An integer 2 under the key reads as false here, although HasKey is true.
bool Data_LoaderController::GetBool(const std::string& key) { return GetInt(key) == 1; }

const StoreMaps& Data_LoaderController::maps() { return Maps(); }

std::string Data_LoaderController::StoredText() { return PreferenceStore::Default().GetString(Keys::SaveData); }

}  // namespace sky
