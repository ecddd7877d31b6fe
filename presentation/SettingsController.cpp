/*
 * Flips the two mute switches, steps through the languages and applies the chosen one by loading
 * the menu scene again. Stepping changes only the label and the pending langFileName and langName;
 * ReloadLanguages later looks that pair up in the localization manager's list and hands over the
 * match. The mute state lives in SettingsManager, and the switch pictures are redrawn from it
 * after a flip. Managers, widgets and panels are tested at the moment of use, so an absent one
 * just skips its step.
 */
#include "presentation/SettingsController.h"

#include "persistence/GameStore.h"
#include "persistence/StoredKeys.h"
#include "platform/core/Device.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/LocalizationManager.h"
#include "presentation/SettingsManager.h"
#include "presentation/SoundController.h"
#include "world/LevelController.h"

namespace sky {
namespace {

void SettingsTap() {
  if (SoundController::Instance) SoundController::Instance->PlayTap();
}

void ShowPanel(const Ref<GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// Borrowed from the manager, not copied: use the pointer at once and do not keep it. Null means
// there is no manager.
const std::vector<sky::Languages>* LanguageList() {
  const LocalizationManager* manager = LocalizationManager::instance.get();
  return manager ? &manager->Language : nullptr;
}

}  // namespace

// Leaves langFileName alone, so applying without having stepped through the list is a plain
// reload. A stored name that is not in the list leaves the label as the scene set it.
void SettingsController::Start() {
  langName = GameStore::GetString(Keys::Languages);
  if (const auto* list = LanguageList())
    for (const sky::Languages& language : *list)
      if (language.NameLang == langName && Lang) {
        Lang->text = language.DisplayNameLang;
        Lang->font = language.font;
      }
  ShowSwitches();
}

void SettingsController::ShowSwitches() {
  const SettingsManager* settings = SettingsManager::Instance.get();
  if (!settings) return;
  if (Sound) Sound->sprite = settings->muteSound ? OffSound : OnSound;
  if (Music) Music->sprite = settings->muteMusic ? OffMusic : OnMusic;
}

void SettingsController::SetMapInput(bool enabled) {
  if (levelController) levelController->isEnable = enabled;
}

void SettingsController::OpenSetting() {
  SettingsTap();
  ShowPanel(PanelSetting, true);
  SetMapInput(false);
  ShowPanel(PanelMain, false);
}

void SettingsController::CloseSetting() {
  SettingsTap();
  ShowPanel(PanelMain, true);
  ShowPanel(PanelSetting, false);
  SetMapInput(true);
}

// The tap comes after the switch, so it is heard only when effects were just switched on.
void SettingsController::ToggleSound() {
  if (SettingsManager::Instance) SettingsManager::Instance->MuteSound();
  // Must follow the flip, because the pictures are chosen from the manager's flags.
  ShowSwitches();
  SettingsTap();
}

void SettingsController::ToggleMusic() {
  if (SettingsManager::Instance) SettingsManager::Instance->MuteMusic();
  ShowSwitches();
  SettingsTap();
}

void SettingsController::Languages(bool isRight) {
  SettingsTap();
  const auto* list = LanguageList();
  if (!list || list->empty()) return;
  const auto count = static_cast<int>(list->size());
  int current = -1;
  for (int i = 0; i < count && current < 0; ++i)
    if ((*list)[static_cast<std::size_t>(i)].NameLang == langName) current = i;
  // With langName not in the list there is no place to step from, so the choice stays as it is.
  if (current < 0) return;
  // Both directions wrap. Adding count before taking 1 keeps the dividend from going negative:
  // with 3 languages, left from 0 gives (0 + 3 - 1) % 3 = 2, and right from 2 gives 3 % 3 = 0.
  const int taken = isRight ? (current + 1) % count : (current + count - 1) % count;
  const sky::Languages& language = (*list)[static_cast<std::size_t>(taken)];
  if (Lang) {
    Lang->text = language.DisplayNameLang;
    Lang->font = language.font;
  }
  langFileName = language.FileNameLang;
  langName = language.NameLang;
}

// The new language is stored, and the menu reloaded, only once its texts have been read: a menu shown during the
// load would come up with no texts, in the old language's font.
void SettingsController::ReloadLanguages() {
  SettingsTap();
  LocalizationManager* manager = LocalizationManager::instance.get();
  const auto* list = LanguageList();
  if (!langFileName.empty() && manager && list) {
    for (const sky::Languages& language : *list)
      if (language.FileNameLang == langFileName && language.NameLang == langName) {
        manager->SwitchLanguage(language, kMenuScene);
        return;
      }
  }
  // Reached when no language was stepped to, there is no manager, or the pending pair matches no
  // entry.
  SceneManager::LoadScene(kMenuScene);
}

void SettingsController::OpenVk() {
  SettingsTap();
  if (!studioPage.empty()) Device::OpenURL(studioPage);
}

void SettingsController::OpenSupport() {
  SettingsTap();
  if (!supportMail.empty()) Device::OpenURL("mailto:" + supportMail);
}

}  // namespace sky
