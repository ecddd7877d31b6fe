/*
 * Runs the title's animation each time its object is enabled. OnEnable hides the title and books
 * Effect in real time, OnDisable cancels the booking, and Effect shows the title, then starts the
 * scaling, the sound and the typing.
 */
#include "world/LevelCompleteFx.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "presentation/LocalizationManager.h"
#include "presentation/SoundController.h"

namespace sky {

void LevelCompleteFx::OnEnable() {
  if (LevelCompleteText) LevelCompleteText->SetActive(false);
  delay_ = Tweens::DelayedCall(kDelaySeconds, [this] { Effect(); }, /*ignoreTimeScale=*/true).SetTarget(gameObject());
}

void LevelCompleteFx::OnDisable() { delay_.Kill(); }

void LevelCompleteFx::Effect() {
  GameObject* title = LevelCompleteText.get();
  if (!title) return;
  Text* text = title->GetComponent<Text>();
  // Emptied before the title is shown, so the old wording is not seen before typing starts.
  if (text) text->text.clear();
  title->SetActive(true);
  Tweens::Scale(title->transform(), kScale, kEffectSeconds).SetLoops(2, LoopType::Yoyo);
  const LocalizationManager* manager = LocalizationManager::instance.get();
  if (text && manager) text->font = manager->font;
  SoundController* sound = SoundController::Instance.get();
  if (sound) isNextCountry ? sound->PlayOpenCountry() : sound->PlayLevelComplete();
  if (!text) return;
  const std::string full = manager ? manager->GetLocalizedValue(isNextCountry ? "WinTxt" : "LevelCompleteTxt")
                                   : LocalizationManager::kMissingText;
  // The tween's callback holds a Ref and tests it at every step, since the widget may be gone
  // before typing ends.
  Ref<Text> widget = text;
  Tweens::Text(*title, [widget](const std::string& shown) { if (widget) widget->text = shown; }, full, kEffectSeconds,
               /*richText=*/true)
      .SetEase(Ease::Flash);
}

}  // namespace sky
