#include "presentation/SoundController.h"

#include "art/sound/GameSounds.h"
#include "platform/audio/SoundManager.h"

namespace sky {

void SoundController::Play(const std::string& effect) {
  if (SoundManager* manager = SoundManager::Instance.get()) manager->PlayEffect(GameSounds::Effect(effect));
}

}  // namespace sky
