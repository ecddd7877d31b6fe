/*
 * Checks what the sound controller sends to the audio device and how stored settings change it. A
 * headless recorder takes the device's place: a Play method ends in a record there, and the tests
 * read its name, delay, volume and mute flag. Stored values are written before the controller is
 * made, because the mute applies from creation and the selected track starts with the first frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "art/sound/GameSounds.h"
#include "persistence/GameStore.h"
#include "persistence/StoredKeys.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/audio/SoundManager.h"
#include "presentation/SettingsManager.h"
#include "presentation/SoundController.h"
#include "tests/persistence/StoreTestFixture.h"

namespace sky {
namespace {

using Names = std::vector<std::string>;

// A first run with the headless recorder as the audio device and a sound manager in the scene.
class SoundControllerTest : public testutil::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    auto device = std::make_unique<HeadlessAudio>([] { return 0.0; });
    // The plain pointer is taken before the move, since the unique_ptr is empty afterwards.
    recorder = device.get();
    AudioDevice::Set(std::move(device));
    GameStore::Init();
  }
  void TearDown() override {
    AudioDevice::Set(nullptr);
    StoreTest::TearDown();
  }
  void MakeSoundManager() { Make<SoundManager>(); }

  // Not owned. It points to the device handed over in SetUp and must not be used once TearDown has
  // replaced that device.
  HeadlessAudio* recorder = nullptr;
};

// One row of the effect table. The member pointer lets a single loop call every Play method; the
// delay is in seconds.
struct EffectCase {
  const char* clip;
  void (SoundController::*play)();
  float delay, volume;
};

// The clip name serves twice: to look the sound up in GameSounds and to compare with the recorded
// name. DropCube, for example, must be recorded with a delay of 0.3 seconds at half volume.
const EffectCase kEffects[] = {
    {"DropCube", &SoundController::PlayDropCube, 0.3f, 0.5f},
    {"FullLine", &SoundController::PlayFullLine, 0, 0.4f},
    {"LevelComplete", &SoundController::PlayLevelComplete, 0.5f, 1},
    {"Jump", &SoundController::PlayJump, 0.1f, 0.5f},
    {"StoneDrop", &SoundController::PlayStoneDrop, 0, 1},
    {"Swipe", &SoundController::PlaySwipe, 0, 1},
    {"Tap", &SoundController::PlayTap, 0, 1},
    {"BuildFloor", &SoundController::PlayBuildFloor, 0, 1},
    {"FractureCube", &SoundController::PlayFractureCube, 0, 1},
    {"AddCoin", &SoundController::PlayAddCoin, 0, 1},
    {"ReplaceFigure", &SoundController::PlayReplaceFigure, 0, 1},
    {"AxePick", &SoundController::PlayAxePick, 0, 1},
    {"DontMoney", &SoundController::PlayDontMoney, 0, 1},
    {"OpenCountry", &SoundController::PlayOpenCountry, 0, 1},
};

TEST_F(SoundControllerTest, EveryEffectPlaysItsGameSoundOnceWithItsDelayAndVolume) {
  MakeSoundManager();
  SoundController& sound = Make<SoundController>();
  for (const EffectCase& effect : kEffects) {
    SCOPED_TRACE(effect.clip);
    EXPECT_TRUE(GameSounds::Effect(effect.clip)) << "the game has a sound of that name";
    // Without this the records of earlier rows would remain, and the count of one and the read of
    // index 0 would be wrong from the second row on.
    recorder->Clear();
    (sound.*effect.play)();
    ASSERT_EQ(recorder->effects().size(), 1u);
    const EffectRecord& played = recorder->effects()[0];
    EXPECT_EQ(played.name, effect.clip);
    EXPECT_FLOAT_EQ(played.delaySeconds, effect.delay);
    EXPECT_FLOAT_EQ(played.volume, effect.volume);
    EXPECT_FLOAT_EQ(played.pitch, 1);
    EXPECT_FALSE(played.muted);
  }
}

TEST_F(SoundControllerTest, AClipSetByTheSceneIsTheOnePlayed) {
  MakeSoundManager();
  const AudioClip own = GameSounds::Effect("Swipe");
  // Tap is given Swipe's clip on purpose: the usual clip would be recorded as "Tap", so the name
  // tells which one was played.
  SoundController& sound = Make<SoundController>([&](SoundController& s) { s.Tap = own; });
  sound.PlayTap();
  EXPECT_EQ(recorder->TakeSoundNames(), Names{"Swipe"});
}

TEST_F(SoundControllerTest, StoredMuteSilencesEffectsFromCreationOn) {
  GameStore::SetBool(Keys::SoundMute, true);
  MakeSoundManager();
  SoundController& sound = Make<SoundController>();
  sound.PlayTap();
  sound.PlayDropCube();
  // Muted effects still reach the device, flagged as muted. TakeSoundNames leaves them out, while
  // effects() holds both.
  EXPECT_EQ(recorder->TakeSoundNames(), Names{});
  ASSERT_EQ(recorder->effects().size(), 2u);
  EXPECT_TRUE(recorder->effects()[0].muted);
}

TEST_F(SoundControllerTest, SwitchingEffectsBackOnIsStoredAndHeard) {
  GameStore::SetBool(Keys::SoundMute, true);
  MakeSoundManager();
  SoundController& sound = Make<SoundController>();
  SettingsManager& settings = Make<SettingsManager>();
  EXPECT_TRUE(settings.muteSound);
  // MuteSound is a toggle. The first call turns the stored true into false and Tap is heard; the
  // second stores true again and the same controller falls silent without being made anew.
  settings.MuteSound();
  sound.PlayTap();
  EXPECT_FALSE(GameStore::GetBool(Keys::SoundMute));
  EXPECT_EQ(recorder->TakeSoundNames(), Names{"Tap"});
  settings.MuteSound();
  sound.PlayTap();
  EXPECT_TRUE(GameStore::GetBool(Keys::SoundMute));
  EXPECT_EQ(recorder->TakeSoundNames(), Names{});
}

TEST_F(SoundControllerTest, FirstRunStoresEverythingOnAndTheFreeTracks) {
  Make<SettingsManager>();
  Make<SoundController>();
  // GetBool alone could not tell a stored false from a missing key, so HasKey is checked as well.
  EXPECT_TRUE(GameStore::HasKey(Keys::SoundMute));
  EXPECT_FALSE(GameStore::GetBool(Keys::SoundMute));
  EXPECT_TRUE(GameStore::HasKey(Keys::MusicMute));
  EXPECT_TRUE(GameStore::GetBool(Keys::BuyMusic(16)));
  EXPECT_TRUE(GameStore::GetBool(Keys::BuyMusic(18)));
  EXPECT_FALSE(GameStore::HasKey(Keys::BuyMusic(1)));
}

TEST_F(SoundControllerTest, WithoutASoundManagerInTheSceneEffectsStillPlay) {
  SoundController& sound = Make<SoundController>();
  sound.PlayFullLine();
  sound.PlayFullLine();
  // Two calls give two records; a repeated effect is not merged with the one before.
  EXPECT_EQ(recorder->TakeSoundNames(), (Names{"FullLine", "FullLine"}));
}

TEST_F(SoundControllerTest, TheStoredTrackStartsWithTheSceneAndUnknownIdsPlayNothing) {
  MakeSoundManager();
  // Calling front() on an empty list is undefined, so the test stops here if the game has no
  // music.
  ASSERT_FALSE(GameSounds::Music().empty());
  const MusicEntry& track = GameSounds::Music().front();
  GameStore::SetInt(Keys::SelectedMusic, track.id);
  SoundController& sound = Make<SoundController>();
  EXPECT_FALSE(recorder->isMusicPlaying()) << "music waits for the scene start";
  RunFrames(1);
  EXPECT_EQ(recorder->musicName(), track.clip.name());
  EXPECT_FLOAT_EQ(recorder->musicVolume(), SoundController::kMusicVolume);
  // The stored track is playing by now. It has to be stopped first, or the last check could not
  // show that the unknown ids start nothing.
  recorder->StopMusic();
  sound.PlayMusic(0);
  sound.PlayMusic(999999);
  EXPECT_FALSE(recorder->isMusicPlaying());
}

}  // namespace
}  // namespace sky
