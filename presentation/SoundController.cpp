/*
 * Ties each effect to a clip member, a sound name, a delay and a volume, and plays effects and
 * music through one sound manager. Awake fills the clips and tracks left empty and applies the
 * stored mutes; Start then looks for the selected track in the list that Awake completed. A Play
 * method for an effect passes its clip member with the timing of its table entry to the common
 * Play, which gets its output from manager().
 */
#include "presentation/SoundController.h"

#include "art/sound/GameSounds.h"
#include "persistence/GameStore.h"
#include "persistence/StoredKeys.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/GameObject.h"

namespace sky {
namespace {

// The effects by clip: the name of the game's sound that fills it, the delay and the volume it plays at.
struct Effect {
  // A pointer to member rather than to a clip: the table is constant and shared, and each
  // controller resolves it to its own clip.
  AudioClip SoundController::*clip;
  const char* name;
  float delay;
  float volume;
};

// The order is clip, name, delay, volume: this effect waits 0.3 and plays at volume 0.5, while
// kTap below starts at once at volume 1.
constexpr Effect kDropCube{&SoundController::DropCube, "DropCube", 0.3f, 0.5f};
constexpr Effect kFullLine{&SoundController::FullLine, "FullLine", 0, 0.4f};
constexpr Effect kLevelComplete{&SoundController::LevelComplete, "LevelComplete", 0.5f, 1};
constexpr Effect kJump{&SoundController::Jump, "Jump", 0.1f, 0.5f};
constexpr Effect kStoneDrop{&SoundController::StoneDrop, "StoneDrop", 0, 1};
constexpr Effect kSwipe{&SoundController::Swipe, "Swipe", 0, 1};
constexpr Effect kTap{&SoundController::Tap, "Tap", 0, 1};
constexpr Effect kBuildFloor{&SoundController::BuildFloor, "BuildFloor", 0, 1};
constexpr Effect kFractureCube{&SoundController::FractureCube, "FractureCube", 0, 1};
constexpr Effect kAddCoin{&SoundController::AddCoin, "AddCoin", 0, 1};
constexpr Effect kReplaceFigure{&SoundController::ReplaceFigure, "ReplaceFigure", 0, 1};
constexpr Effect kAxePick{&SoundController::AxePick, "AxePick", 0, 1};
constexpr Effect kDontMoney{&SoundController::DontMoney, "DontMoney", 0, 1};
constexpr Effect kOpenCountry{&SoundController::OpenCountry, "OpenCountry", 0, 1};
constexpr Effect kPickFigure{&SoundController::PickFigure, "PickFigure", 0, 0.8f};
constexpr Effect kReturnFigure{&SoundController::ReturnFigure, "ReturnFigure", 0, 0.8f};
constexpr Effect kCountdownTick{&SoundController::CountdownTick, "CountdownTick", 0, 1};
constexpr Effect kGameOver{&SoundController::GameOver, "GameOver", 0, 1};
constexpr Effect kLandmarkDone{&SoundController::LandmarkDone, "LandmarkDone", 0, 1};
constexpr Effect kPurchase{&SoundController::Purchase, "Purchase", 0, 1};
constexpr Effect kPrize{&SoundController::Prize, "Prize", 0, 1};

// FillUnsetSounds walks this list. An effect missing from it would still have its Play method, but
// a clip the scene left unset would stay unset.
constexpr const Effect* kEffects[] = {&kDropCube,     &kFullLine,   &kLevelComplete, &kJump,     &kStoneDrop,
                                      &kSwipe,        &kTap,        &kBuildFloor,    &kFractureCube, &kAddCoin,
                                      &kReplaceFigure, &kAxePick,   &kDontMoney,     &kOpenCountry, &kPickFigure,
                                      &kReturnFigure, &kCountdownTick, &kGameOver,  &kLandmarkDone, &kPurchase,
                                      &kPrize};

}  // namespace

void SoundController::Awake() {
  Instance = this;
  // Writes only where no value is stored yet, so a value already saved for one of these tracks,
  // even false, is kept.
  for (int owned : Keys::FirstRun::OwnedMusicTracks) {
    if (!GameStore::HasKey(Keys::BuyMusic(owned))) GameStore::SetBool(Keys::BuyMusic(owned), true);
  }
  FillUnsetSounds();
  // The mutes are read straight from the store, so this does not depend on a SettingsManager
  // having woken first.
  manager().MuteEffects(GameStore::GetBool(Keys::SoundMute));
  manager().MuteMusic(GameStore::GetBool(Keys::MusicMute));
}

void SoundController::Start() { PlayMusic(GameStore::GetInt(Keys::SelectedMusic)); }

void SoundController::FillUnsetSounds() {
  for (const Effect* effect : kEffects) {
    // A reference, so the assignment below fills the member itself. A clip set by the scene is
    // left alone.
    AudioClip& clip = this->*(effect->clip);
    if (!clip) clip = GameSounds::Effect(effect->name);
  }
  // All or nothing: a scene that lists even one track of its own gets none of the game's tracks
  // added.
  if (SetMusics.empty()) {
    for (const MusicEntry& track : GameSounds::Music()) SetMusics.push_back({track.id, track.clip, track.color});
  }
}

// Looks the shared manager up on each call, so one that appears later is preferred to the
// component added here. ownManager_ remembers that component, so repeated calls do not add another
// while it exists.
SoundManager& SoundController::manager() {
  if (SoundManager::Instance) return *SoundManager::Instance;
  // A scene without a sound manager gets one on this object (it plays through the same audio device).
  if (!ownManager_) ownManager_ = &gameObject().AddComponent<SoundManager>();
  return *ownManager_;
}

// Makes no mute check of its own: the request goes to the manager, which was told the mute state
// in Awake.
void SoundController::Play(const AudioClip& clip, float delay, float volume) {
  manager().PlayEffect(clip, delay, volume, 1);
}

// In these methods the clip comes from the member but the delay and volume from the constant, so a
// clip chosen by the scene plays with the same timing as the game's own.
void SoundController::PlayDropCube() { Play(DropCube, kDropCube.delay, kDropCube.volume); }
void SoundController::PlayFullLine() { Play(FullLine, kFullLine.delay, kFullLine.volume); }
void SoundController::PlayLevelComplete() { Play(LevelComplete, kLevelComplete.delay, kLevelComplete.volume); }
void SoundController::PlayJump() { Play(Jump, kJump.delay, kJump.volume); }
void SoundController::PlayStoneDrop() { Play(StoneDrop, kStoneDrop.delay, kStoneDrop.volume); }
void SoundController::PlaySwipe() { Play(Swipe, kSwipe.delay, kSwipe.volume); }
void SoundController::PlayTap() { Play(Tap, kTap.delay, kTap.volume); }
void SoundController::PlayBuildFloor() { Play(BuildFloor, kBuildFloor.delay, kBuildFloor.volume); }
void SoundController::PlayFractureCube() { Play(FractureCube, kFractureCube.delay, kFractureCube.volume); }
void SoundController::PlayAddCoin() { Play(AddCoin, kAddCoin.delay, kAddCoin.volume); }
void SoundController::PlayReplaceFigure() { Play(ReplaceFigure, kReplaceFigure.delay, kReplaceFigure.volume); }
void SoundController::PlayAxePick() { Play(AxePick, kAxePick.delay, kAxePick.volume); }
void SoundController::PlayDontMoney() { Play(DontMoney, kDontMoney.delay, kDontMoney.volume); }
void SoundController::PlayOpenCountry() { Play(OpenCountry, kOpenCountry.delay, kOpenCountry.volume); }
void SoundController::PlayPickFigure() { Play(PickFigure, kPickFigure.delay, kPickFigure.volume); }
void SoundController::PlayReturnFigure() { Play(ReturnFigure, kReturnFigure.delay, kReturnFigure.volume); }
void SoundController::PlayCountdownTick() { Play(CountdownTick, kCountdownTick.delay, kCountdownTick.volume); }
void SoundController::PlayGameOver() { Play(GameOver, kGameOver.delay, kGameOver.volume); }
void SoundController::PlayLandmarkDone() { Play(LandmarkDone, kLandmarkDone.delay, kLandmarkDone.volume); }
void SoundController::PlayPurchase() { Play(Purchase, kPurchase.delay, kPurchase.volume); }
void SoundController::PlayPrize() { Play(Prize, kPrize.delay, kPrize.volume); }

void SoundController::PlayMusic(int id) {
  if (id == 0) return;
  // The loop does not stop at a match: if two entries shared an id, both would be passed on in
  // list order, each followed by the volume. An id that matches nothing leaves the manager
  // untouched, so music already playing is not stopped here.
  for (const SetMusic& track : SetMusics) {
    if (track.IdMusic != id) continue;
    manager().PlayMusic(track.Audio, true);
    manager().SetMusicVolume(kMusicVolume);
  }
}

}  // namespace sky
