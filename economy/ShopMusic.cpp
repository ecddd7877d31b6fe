/*
 * Keeps each track item in step with two stored facts: which tracks are bought and which one is
 * selected. Buying, playing and stopping write those facts first and then send the CheckMusic
 * event, on which the listening items redraw themselves from the store. No item holds a copy of
 * this state, so the store must be up to date before the event goes out.
 */
#include "economy/ShopMusic.h"

#include <string>

#include "economy/ShopController.h"
#include "economy/ShopManager.h"
#include "persistence/GameStore.h"
#include "persistence/StoredKeys.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "presentation/SoundController.h"

namespace sky {
namespace {

void ShowMusicButton(const Ref<Button>& button, bool shown) {
  if (button) button->gameObject().SetActive(shown);
}

}  // namespace

bool ShopMusic::owned() const { return GameStore::GetBool(Keys::BuyMusic(IdMusic)); }

void ShopMusic::Start() {
  if (PriceTxt) PriceTxt->text = std::to_string(Price);
  CheckMusic();
}

void ShopMusic::OnEnable() {
  listening_ = EventManager::StartListening(EventNames::CheckMusic, [this] { CheckMusic(); });
  // Events sent while the item was disabled were missed, so it catches up from the store here.
  CheckMusic();
}

void ShopMusic::OnDisable() { EventManager::StopListening(EventNames::CheckMusic, listening_); }

// Ownership is settled first, then selection: an owned track shows either play or stop, depending
// on whether the stored selection equals its IdMusic.
void ShopMusic::CheckMusic() {
  if (owned()) {
    ShowMusicButton(BuyBtn, false);
    if (isDailyReward) ShowMusicButton(DailyBtn, false);
    const bool selected = GameStore::GetInt(Keys::SelectedMusic) == IdMusic;
    PlayState(selected ? kPlayingState : kIdleState);
    ShowMusicButton(PlayBtn, !selected);
    ShowMusicButton(StopBtn, selected);
    return;
  }
  PlayState(kIdleState);
  ShowMusicButton(BuyBtn, !isDailyReward);
  ShowMusicButton(DailyBtn, isDailyReward);
  // A track not owned must not be playable from its item: its play and stop buttons go.
  ShowMusicButton(PlayBtn, false);
  ShowMusicButton(StopBtn, false);
}

void ShopMusic::Buy() {
  ShopManager* balance = ShopManager::Instance.get();
  if (!balance || isDailyReward) return;
  if (balance->coin < Price) {
    if (ShopController::Instance) ShopController::Instance->DontMoney(Price);
    return;
  }
  // Pressing buy on a track already owned must not take its price again.
  if (owned()) return;
  balance->MinusCoin(Price);
  // Ownership has to be stored before PlayMusic, which refuses a track that is not owned.
  GameStore::SetBool(Keys::BuyMusic(IdMusic), true);
  GameStore::SetInt(Keys::SelectedMusic, IdMusic);
  PlayMusic();
}

void ShopMusic::PlayMusic() {
  if (!owned()) {
    Debug::LogWarning("Music track " + std::to_string(IdMusic) + " is not owned; it is not played");
    return;
  }
  GameStore::SetInt(Keys::SelectedMusic, IdMusic);
  if (SoundController::Instance) SoundController::Instance->PlayMusic(IdMusic);
  PlayState(kPlayingState);
  // The item that was playing before finds another id selected and returns to idle with its play
  // button.
  EventManager::SendEvent(EventNames::CheckMusic);
}

void ShopMusic::StopMusic() {
  if (SoundManager::Instance) SoundManager::Instance->StopMusic();
  // With 0 selected, an owned item whose IdMusic is not 0 goes back to idle.
  GameStore::SetInt(Keys::SelectedMusic, 0);
  EventManager::SendEvent(EventNames::CheckMusic);
}

void ShopMusic::PlayState(const char* state) {
  // An animator that lacks the state is left as it is.
  if (animMusic && animMusic->HasState(state)) animMusic->Play(state);
}

}  // namespace sky
