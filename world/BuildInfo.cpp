/*
 * Opens and closes the panel that describes a landmark and prepares the button that loads its
 * scene. GetInfo fills the panel and gives the button a listener; a tap on it hands the landmark's
 * settings to LevelManager and then asks for the scene. The isOpened flag makes further GetInfo
 * calls do nothing until ClosePanel clears it.
 */
#include "world/BuildInfo.h"

#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "presentation/LocalizationManager.h"
#include "services/AnalyticsManager.h"
#include "world/LevelController.h"
#include "world/LevelManager.h"
#include "world/MapBlockers.h"
#include "world/WorldSounds.h"

namespace sky {
namespace {

// Without a LocalizationManager the widget shows the missing-text constant and keeps its font.
void ShowLocalized(const Ref<Text>& widget, const std::string& key) {
  if (!widget) return;
  const LocalizationManager* manager = LocalizationManager::instance.get();
  widget->text = manager ? manager->GetLocalizedValue(key) : LocalizationManager::kMissingText;
  if (manager) widget->font = manager->font;
}

void ShowPanelObject(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void BuildInfo::GetInfo(const std::string& KeyName, const std::string& keyDescription, float rotation,
                        const std::string& sceneName, int floor, int IdBuild) {
  if (isOpened || !LevelController::isEnable || MapBlockers::AnyOpenNow()) return;
  isOpened = true;
  ShowPanelObject(PanelBuildInfo, true);
  ShowPanelObject(MainPanel, false);
  ShowLocalized(NameBuild, KeyName);
  ShowLocalized(DescriptionBuild, keyDescription);
  StartRotation = rotation;
  SceneName = sceneName;
  if (!LoadSceneButton) return;
  // The button outlives each opening; without this, a tap would also run the listeners of
  // landmarks opened earlier.
  LoadSceneButton->onClick.RemoveAllListeners();
  // Everything is captured by value, since the referenced arguments may be gone by the time of the
  // tap.
  LoadSceneButton->onClick.AddListener([KeyName, rotation, sceneName, floor, IdBuild] {
    if (LevelManager* manager = LevelManager::Instance.get()) {
      manager->isOnlyLevelGame = true;
      manager->isLoadBuilLevel = true;
      manager->LoadRotationLevel = rotation;
      manager->LoadFloor = floor;
      manager->IDBuild = IdBuild;
    }
    PlayTapSound();
    SceneManager::LoadScene(sceneName);
    AnalyticsManager::LoadLevel(KeyName);
  });
}

void BuildInfo::ClosePanel() {
  PlayTapSound();
  isOpened = false;
  ShowPanelObject(PanelBuildInfo, false);
  ShowPanelObject(MainPanel, true);
}

}  // namespace sky
