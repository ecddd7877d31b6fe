/*
 * Chooses the language at startup, loads its texts and switches language while the game runs. Each
 * load takes a number from `loadGeneration_`, and a fetched reply is used only if no newer load
 * has started meanwhile. `finishedGeneration_` tells a waiting switch that its load has ended, and
 * `isReady` whether the file was read whole. A switch stores the new name and font only after both
 * the texts and the font have arrived.
 */
#include "presentation/LocalizationManager.h"

#include <functional>
#include <memory>

#include "persistence/GameStore.h"
#include "persistence/StoredKeys.h"
#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/files/Files.h"
#include "platform/files/WebRequest.h"
#include "platform/text/FontArrival.h"
#include "presentation/LanguageNames.h"

namespace sky {

Ref<LocalizationManager> LocalizationManager::instance;

void LocalizationManager::Awake() {
  // A later copy destroys its whole game object and returns before it can start a load or touch
  // the stored language.
  if (instance && instance.get() != this) {
    Destroy(&gameObject());
    return;
  }
  instance = this;
  DontDestroyOnLoad(&gameObject());
  AutoDetectLanguages();
}

void LocalizationManager::AutoDetectLanguages() {
  const std::string deviceName = LanguageNameForSystemLanguage(Device::systemLanguage());
  const bool stored = GameStore::HasKey(Keys::Languages);
  // On a first run the device's name stands in for the stored one. If the store holds an unlisted
  // "Dutch" and the device maps to a listed "Korean", Korean is loaded and stored, with a warning.
  const std::string storedName = stored ? GameStore::GetString(Keys::Languages) : deviceName;
  const Languages* language = FindLanguage(storedName);
  // A stored name the list does not know (an older build's language, a hand-edited store) must not leave every text
  // missing: fall back to the device's language, then English, and store that choice instead.
  if (!language) language = FindLanguage(deviceName);
  if (!language) language = FindLanguage(kFallbackLanguage);
  // Nothing is loaded or stored in this case, so lookups give the missing text.
  if (!language) {
    Debug::LogWarning("No texts for the language \"" + storedName + "\"");
    return;
  }
  if (stored && language->NameLang != storedName)
    Debug::LogWarning("No texts for the stored language \"" + storedName + "\"; using \"" + language->NameLang + "\"");
  StartLoading(language->FileNameLang);
  GameStore::SetString(Keys::Languages, language->NameLang);
  font = language->font;
}

// The match is exact, including case. The pointer leads into `Language` and is valid only while
// that list is unchanged.
const Languages* LocalizationManager::FindLanguage(const std::string& nameLang) const {
  for (const auto& language : Language)
    if (language.NameLang == nameLang) return &language;
  return nullptr;
}

std::string LocalizationManager::GetLocalizedValue(const std::string& key) const {
  const auto it = localizedText.find(key);
  return it == localizedText.end() ? missingTextString : it->second;
}

void LocalizationManager::StartLoading(std::string fileName) { StartCoroutine(LoadLocalizedText(std::move(fileName))); }

// The name is taken by value because the coroutine can outlive the caller's string.
Routine LocalizationManager::LoadLocalizedText(std::string fileName) {
  const int generation = ++loadGeneration_;
  localizedText.clear();
  isReady = false;
  const std::string path = Files::streamingAssetsPath() + "/" + fileName;
  if (path.find("://") != std::string::npos) {
    auto request = std::make_shared<WebRequest>(path, ReadCap::kLanguageFile);
    co_await request->Send();
    // If load 2 started while load 1 was waiting, 1 != 2 and the old reply is dropped before it
    // can overwrite the newer table.
    if (generation != loadGeneration_) co_return;
    if (request->succeeded()) Fill(path, request->text());  // otherwise Fetch has logged why it failed
  } else if (auto text = Files::ReadAllText(path, ReadCap::kLanguageFile)) {
    Fill(path, *text);
  } else if (!Files::Exists(path)) {
    Debug::LogError("Localization file not found: " + path);
  }
  // Failed loads get here too, so a waiting switch need not run into its timeout; `isReady` stays
  // false for them.
  finishedGeneration_ = generation;
}

void LocalizationManager::SwitchLanguage(Languages language, std::string sceneName) {
  StartCoroutine(SwitchThenLoad(std::move(language), std::move(sceneName)));
}

Routine LocalizationManager::SwitchThenLoad(Languages language, std::string sceneName) {
  const std::string previous = GameStore::GetString(Keys::Languages);
  StartLoading(language.FileNameLang);
  // The font's files come with the texts (a browser fetches them now); the new scene is shown once both are in.
  auto fontArrived = std::make_shared<bool>(false);
  text::FetchFont(language.font, [fontArrived] { *fontArrived = true; });
  // Read after StartLoading, since it has to be the number of the load just begun.
  const int generation = loadGeneration_;
  const double deadline = Time::realtimeSinceStartup + kSwitchTimeoutSeconds;
  // Made before the wait: a lambda held in the coroutine's frame has no linkage when this file is compiled in a batch.
  std::function<bool()> loadEnded = [this, generation, deadline] {
    // The wait ends when the load has ended, a newer one has replaced it, or the time is up.
    return finishedGeneration_ >= generation || loadGeneration_ != generation || Time::realtimeSinceStartup >= deadline;
  };
  std::function<bool()> fontIn = [fontArrived] { return *fontArrived; };
  co_await WaitUntil(loadEnded);
  // The deadline covers the texts only; this wait ends when FetchFont calls back.
  co_await WaitUntil(fontIn);
  // Both tests are needed: `isReady` alone could belong to a newer load. They come after the font
  // wait, so texts that arrive late but during that wait still count.
  if (isReady && loadGeneration_ == generation) {
    font = language.font;
    GameStore::SetString(Keys::Languages, language.NameLang);
  } else {
    Debug::LogWarning("The texts of \"" + language.NameLang + "\" could not be loaded; keeping \"" + previous + "\"");
    // This reload also takes a new number, so a late reply to the failed load is ignored.
    if (const Languages* current = FindLanguage(previous)) StartLoading(current->FileNameLang);
  }
  SceneManager::LoadScene(sceneName);
}

void LocalizationManager::Fill(const std::string& path, const std::string& text) {
  Loaded<LocalizationTable> read = ReadLocalizationText(text, path);
  // The table is replaced even when the file has problems, so the entries that were read stay
  // usable while `isReady` remains false.
  localizedText = std::move(read.value);
  for (const DataProblem& problem : read.problems) Debug::LogError("Localization file " + problem.Text());
  isReady = read.clean();
}

}  // namespace sky
