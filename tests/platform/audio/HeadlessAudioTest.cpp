/*
 * Checks what SoundManager asks of the audio device by reading back the records a HeadlessAudio
 * keeps in place of sound. The fixture installs a new recorder as the current device and then
 * creates the manager, so requests pass from the manager to that recorder. Time comes from the
 * fixture's `now`, which a test moves to place a call before or after an effect's start. Effects
 * and music are kept in separate lists, while TakeSoundNames gives the names of both in one
 * sequence and empties it. The last test exercises the device slot alone, without a manager.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/audio/HeadlessAudio.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Engine.h"

namespace sky {
namespace {

using Names = std::vector<std::string>;

// A scene with a sound manager over a fresh recorder whose clock the test moves; clips count their renders.
class SoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The lambda reads `now` through the fixture when it is called, so moving `now` moves the
    // recorder's clock too.
    auto device = std::make_unique<HeadlessAudio>([this] { return now; });
    // The plain pointer is taken before the move gives up ownership; it is good only until the
    // device is replaced in TearDown.
    recorder = device.get();
    AudioDevice::Set(std::move(device));
    sound = &engine.CreateObject("Sound")->AddComponent<SoundManager>();
  }
  // The recorder's clock points into this fixture, so the recorder must be dropped before the
  // fixture is destroyed.
  void TearDown() override { AudioDevice::Set(nullptr); }

  AudioClip Clip(const std::string& name) {
    // The callback runs only when something asks the clip for samples, so `renders` staying at 0
    // shows that none were made.
    return AudioClip(name, [this] {
      ++renders;
      return PcmBuffer{};
    });
  }

  Engine engine;
  // Not zero, so a record whose time was never filled in fails the checks against 10.0.
  double now = 10.0;
  int renders = 0;
  HeadlessAudio* recorder = nullptr;
  SoundManager* sound = nullptr;
};

TEST_F(SoundManagerTest, RecordsDelayVolumePitchAndStartTime) {
  struct Case {
    const char* name;
    float delay, volume, pitch;
    float wantDelay, wantVolume, wantPitch;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Volume is held between 0 and 1 and a delay cannot go below 0: volume 3 becomes 1, volume -1
  // becomes 0, delay -2 becomes 0. A NaN falls back to the default of its parameter, which is 0
  // for delay and 1 for volume and pitch.
  const Case cases[] = {
      {"DropCube", 0.3f, 0.5f, 1, 0.3f, 0.5f, 1},
      {"Jump", 0.1f, 0.5f, 1, 0.1f, 0.5f, 1},
      {"LevelComplete", 0.5f, 1, 1, 0.5f, 1, 1},
      {"HighPitch", 0, 1, 1.5f, 0, 1, 1.5f},
      {"TooLoud", 0, 3, 1, 0, 1, 1},
      {"NegativeDelay", -2, -1, 1, 0, 0, 1},
      {"NotANumber", nan, nan, nan, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the record of the row before, so that index 0 is this row's effect.
    recorder->Clear();
    sound->PlayEffect(Clip(c.name), c.delay, c.volume, c.pitch);
    ASSERT_EQ(recorder->effects().size(), 1u);
    const EffectRecord& r = recorder->effects()[0];
    EXPECT_EQ(r.name, c.name);
    EXPECT_FLOAT_EQ(r.delaySeconds, c.wantDelay);
    EXPECT_FLOAT_EQ(r.volume, c.wantVolume);
    EXPECT_FLOAT_EQ(r.pitch, c.wantPitch);
    EXPECT_DOUBLE_EQ(r.requestedAt, 10.0);
    // The start counts from the corrected delay, not the requested one: the row with delay -2
    // starts at 10.0, not at 8.0.
    EXPECT_NEAR(r.startsAt, 10.0 + c.wantDelay, 1e-6);
    EXPECT_FALSE(r.muted);
  }
  EXPECT_EQ(renders, 0) << "the recorder never makes samples";
}

TEST_F(SoundManagerTest, DefaultsPlayOnceAtFullVolumeAndPitch) {
  sound->PlayEffect(Clip("Tap"));
  ASSERT_EQ(recorder->effects().size(), 1u);
  EXPECT_FLOAT_EQ(recorder->effects()[0].delaySeconds, 0);
  EXPECT_FLOAT_EQ(recorder->effects()[0].volume, 1);
  EXPECT_FLOAT_EQ(recorder->effects()[0].pitch, 1);
}

// A muted effect still leaves a record, flagged as muted, but its name is kept out of
// TakeSoundNames.
TEST_F(SoundManagerTest, MutedEffectsAreNotHeard) {
  sound->MuteEffects(true);
  sound->PlayEffect(Clip("Tap"));
  EXPECT_TRUE(sound->effectsMuted());
  ASSERT_EQ(recorder->effects().size(), 1u);
  EXPECT_TRUE(recorder->effects()[0].muted);
  EXPECT_EQ(recorder->TakeSoundNames(), Names{});

  sound->MuteEffects(false);
  sound->PlayEffect(Clip("Tap"));
  // A single Tap is expected: unmuting does not bring back the effect that was requested during
  // the mute.
  EXPECT_EQ(recorder->TakeSoundNames(), Names{"Tap"});
}

TEST_F(SoundManagerTest, MutingDropsEffectsStillWaitingForTheirDelay) {
  sound->PlayEffect(Clip("Tap"));
  sound->PlayEffect(Clip("DropCube"), 0.3f);
  // Tap started at 10.0 and DropCube is due at 10.3, so a mute at 10.1 falls between them and may
  // only change the second record.
  now += 0.1;
  sound->MuteEffects(true);
  EXPECT_FALSE(recorder->effects()[0].muted) << "already heard";
  EXPECT_TRUE(recorder->effects()[1].muted) << "was due 0.2 s after the mute";
  EXPECT_EQ(recorder->TakeSoundNames(), Names{"Tap"});
}

TEST_F(SoundManagerTest, MutingMusicKeepsTheTrackAndUnmutingResumesIt) {
  AudioClip track = Clip("Track7");
  sound->PlayMusic(track);
  sound->MuteMusic(true);
  EXPECT_TRUE(sound->musicMuted());
  EXPECT_TRUE(sound->isMusicPlaying()) << "paused by the mute, still the channel's track";
  EXPECT_EQ(sound->musicName(), "Track7");
  sound->PlayMusic(track);  // a scene start while muted asks again
  sound->MuteMusic(false);
  EXPECT_FALSE(sound->musicMuted());

  std::vector<MusicAction> actions;
  for (const MusicRecord& r : recorder->music()) actions.push_back(r.action);
  // The second PlayMusic leaves no entry, because the muted track still holds the channel; a
  // second Play here would mean the music began again from its start.
  EXPECT_EQ(actions, (std::vector<MusicAction>{MusicAction::Play, MusicAction::Mute, MusicAction::Unmute}))
      << "resumed, not restarted";
}

TEST_F(SoundManagerTest, PlayingTheTrackAlreadyPlayingKeepsItGoing) {
  AudioClip track = Clip("Track16");
  sound->PlayMusic(track);
  now += 5;
  sound->PlayMusic(track);
  // This is a separate AudioClip object with an equal name, so tracks are matched by name and not
  // by object.
  sound->PlayMusic(Clip("Track16"));  // the same track from another scene's catalogue
  ASSERT_EQ(recorder->music().size(), 1u);
  // The time is still that of the first request, although the later ones came at 15.0.
  EXPECT_DOUBLE_EQ(recorder->music()[0].at, 10.0);
  EXPECT_EQ(recorder->TakeSoundNames(), Names{"Track16"});
}

TEST_F(SoundManagerTest, AnotherTrackOrAStoppedOneStartsAfresh) {
  sound->PlayMusic(Clip("Track16"));
  sound->PlayMusic(Clip("Track18"));
  EXPECT_EQ(sound->musicName(), "Track18");
  sound->StopMusic();
  EXPECT_FALSE(sound->isMusicPlaying());
  EXPECT_EQ(sound->musicName(), "");
  // Track18 was also the last track before the stop. It starts again, and is named twice below,
  // only because StopMusic emptied the channel.
  sound->PlayMusic(Clip("Track18"));
  EXPECT_EQ(recorder->TakeSoundNames(), (Names{"Track16", "Track18", "Track18"}));
  EXPECT_EQ(renders, 0);
}

TEST_F(SoundManagerTest, MusicVolumeIsKeptAndRecorded) {
  sound->PlayMusic(Clip("Track1"));
  sound->SetMusicVolume(0.7f);
  EXPECT_FLOAT_EQ(sound->musicVolume(), 0.7f);
  // Record 0 is the Play and record 1 the volume change, which is noted even though the track
  // itself stays the same.
  ASSERT_EQ(recorder->music().size(), 2u);
  EXPECT_EQ(recorder->music()[1].action, MusicAction::Volume);
  EXPECT_FLOAT_EQ(recorder->music()[1].volume, 0.7f);
}

TEST_F(SoundManagerTest, SoundNamesComeInRequestOrderAndOnlyOnce) {
  sound->PlayEffect(Clip("Tap"));
  sound->PlayMusic(Clip("Track3"));
  sound->PlayEffect(Clip("Swipe"));
  sound->PlayEffect(AudioClip());  // a clip the scene left empty plays nothing
  EXPECT_EQ(recorder->TakeSoundNames(), (Names{"Tap", "Track3", "Swipe"}));
  // Taking the names empties that list only; the effect records of Tap and Swipe remain, and the
  // empty clip added none.
  EXPECT_EQ(recorder->TakeSoundNames(), Names{});
  EXPECT_EQ(recorder->effects().size(), 2u) << "full records stay for tests";
}

TEST_F(SoundManagerTest, MuteSwitchesOutliveTheSoundManager) {
  sound->MuteEffects(true);
  sound->MuteMusic(true);
  Destroy(&sound->gameObject());
  // Destroy takes effect at the end of a frame, so one must run before Instance can read as null.
  engine.Frame(0.016);
  EXPECT_FALSE(SoundManager::Instance);
  SoundManager& next = engine.CreateObject("Sound2")->AddComponent<SoundManager>();
  EXPECT_EQ(SoundManager::Instance.get(), &next);
  // The new manager was never told to mute, so the switches must be kept outside the component
  // that set them.
  EXPECT_TRUE(next.effectsMuted());
  EXPECT_TRUE(next.musicMuted());
}

TEST_F(SoundManagerTest, LastCreatedIsTheInstance) {
  SoundManager& second = engine.CreateObject("Sound2")->AddComponent<SoundManager>();
  // The first manager is still alive here; creating another is enough to move Instance.
  EXPECT_EQ(SoundManager::Instance.get(), &second);
}

TEST(AudioDevice, DefaultsToARecorderAndCanBeReplaced) {
  AudioDevice::Set(nullptr);
  // Setting null does not leave the slot empty: a HeadlessAudio is found there afterwards.
  ASSERT_NE(HeadlessAudio::Installed(), nullptr);
  HeadlessAudio* first = HeadlessAudio::Installed();
  first->MuteEffects(true);
  AudioDevice::Set(std::make_unique<HeadlessAudio>());
  // The replacement is built while the first device still exists, so the two addresses cannot be
  // the same by chance.
  EXPECT_NE(HeadlessAudio::Installed(), first);
  EXPECT_FALSE(AudioDevice::Current().effectsMuted()) << "a fresh device";
  // Removes the custom device, so that tests which run later begin from the default one.
  AudioDevice::Set(nullptr);
}

}  // namespace
}  // namespace sky
