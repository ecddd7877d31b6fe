#pragma once
#include <string>

#include "presentation/LocalizationManager.h"
#include "presentation/SoundController.h"

namespace sky::service_texts {

// The localized text of `key`, or the missing-text marker while no localization manager exists.
inline std::string Localized(const std::string& key) {
  if (const LocalizationManager* localization = LocalizationManager::instance.get())
    return localization->GetLocalizedValue(key);
  return LocalizationManager::kMissingText;
}

// The chosen language's font; empty (the renderer's default) while there is none.
inline std::string LocalizationFont() {
  const LocalizationManager* localization = LocalizationManager::instance.get();
  return localization ? localization->font : std::string();
}

inline void PlayTapSound() {
  if (SoundController* sound = SoundController::Instance.get()) sound->PlayTap();
}

}  // namespace sky::service_texts
