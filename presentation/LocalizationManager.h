#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/routine/Routine.h"
#include "presentation/Languages.h"
#include "presentation/LocalizationTable.h"

namespace sky {

// Owns the table of texts of the chosen language and that language's font. One manager serves the whole run: the first
// one created becomes `instance` and survives scene loads; later copies destroy themselves. At creation it picks the
// language (the stored "Languages", else the device's, else English; a stored name without an entry is
// replaced by the choice) and starts loading its file.
class LocalizationManager : public Component {
 public:
  static constexpr const char* kMissingText = "Localized text not found";
  // The language used when neither the stored nor the device's language has texts.
  static constexpr const char* kFallbackLanguage = "English";

  static Ref<LocalizationManager> instance;

  LocalizationTable localizedText;
  bool isReady = false;  // the last load read its whole file
  std::string missingTextString = kMissingText;
  std::vector<Languages> Language;  // the supported languages, set before creation
  std::string font;                 // the chosen language's font; empty until one is chosen

  void Awake() override;

  std::string GetLocalizedValue(const std::string& key) const;
  bool GetIsReady() const { return isReady; }

  // Replaces the table with the entries of the file `fileName` of the streaming-assets folder (a URL path is fetched,
  // so the table fills on a later frame). Lookups made before the file is read give the missing text.
  Routine LoadLocalizedText(std::string fileName);
  // Runs LoadLocalizedText on the manager itself, so that a scene load started right after does not cut it short.
  void StartLoading(std::string fileName);

  // How long a language switch waits for the new texts before it gives up on them.
  static constexpr float kSwitchTimeoutSeconds = 10;
  // Loads `language`'s texts and, once they are all in, makes its font the texts' font and stores its name as
  // "Languages"; then loads `sceneName`. A load that fails or times out stores nothing and reads the language in
  // use again, so no scene is shown with an empty table; the scene is loaded either way.
  void SwitchLanguage(Languages language, std::string sceneName);

 private:
  void AutoDetectLanguages();
  const Languages* FindLanguage(const std::string& nameLang) const;
  void Fill(const std::string& path, const std::string& text);

  Routine SwitchThenLoad(Languages language, std::string sceneName);

  int loadGeneration_ = 0;  // a newer load makes the answer of an older, slower one moot
  int finishedGeneration_ = 0;  // the last load that has ended, read whole or not
};

}  // namespace sky
