#pragma once
#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace sky {

class SoundManager;

// One music track of the catalogue.
struct SetMusic {
  std::int32_t IdMusic = 0;  // 1 and up; 0 means no music
  AudioClip Audio;
  Color32 colorMusic;        // the music player's colour for the track
};

// Plays every sound effect of the game and the selected music track through the scene's sound manager. Each effect
// plays its clip once with its own delay and volume; muted effects are not heard (the stored "SoundMute" and
// "MusicMute" are applied at creation). Clips and tracks the scene leaves unset are the game's own sounds of the
// same name.
class SoundController : public Component {
 public:
  static inline Ref<SoundController> Instance;
  static constexpr float kMusicVolume = 0.7f;

  AudioClip DropCube, FullLine, LevelComplete, Jump, StoneDrop, Swipe, Tap, BuildFloor, FractureCube, AddCoin,
      ReplaceFigure, AxePick, DontMoney, OpenCountry, PickFigure, ReturnFigure, CountdownTick, GameOver, LandmarkDone,
      Purchase, Prize;
  std::vector<SetMusic> SetMusics;

  void Awake() override;
  void Start() override;  // plays the stored "SelectedMusic"

  void PlayDropCube();
  void PlayFullLine();
  void PlayLevelComplete();
  void PlayJump();
  void PlayStoneDrop();
  void PlaySwipe();
  void PlayTap();
  void PlayBuildFloor();
  void PlayFractureCube();
  void PlayAddCoin();
  void PlayReplaceFigure();
  void PlayAxePick();
  void PlayDontMoney();
  void PlayOpenCountry();
  void PlayPickFigure();
  void PlayReturnFigure();
  void PlayCountdownTick();
  void PlayGameOver();
  void PlayLandmarkDone();
  void PlayPurchase();
  void PlayPrize();

  // Plays the tracks of SetMusics with that id, looping, at music volume 0.7; 0 or an unknown id plays nothing.
  void PlayMusic(int id);

 private:
  void FillUnsetSounds();
  void Play(const AudioClip& clip, float delay, float volume);
  SoundManager& manager();

  Ref<SoundManager> ownManager_;
};

}  // namespace sky
