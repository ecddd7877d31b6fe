/*
 * Fills a text widget once, when it starts, from the LocalizationManager instance, so a widget
 * already on screen does not follow a later language change.
 */
#include "presentation/LocalizedText.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "presentation/LocalizationManager.h"

namespace sky {

void LocalizedText::Start() {
  Text* widget = GetComponent<Text>();
  if (!widget) return;
  const LocalizationManager* manager = LocalizationManager::instance.get();
  if (!isFont) widget->text = manager ? manager->GetLocalizedValue(key) : LocalizationManager::kMissingText;
  if (manager) widget->font = manager->font;
}

}  // namespace sky
