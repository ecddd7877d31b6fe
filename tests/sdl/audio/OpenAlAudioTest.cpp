/*
 * Drives OpenAlAudio through OpenAL Soft's null output with clips of constant samples: a test asks
 * for an effect or a track, then calls Update until the clip's samples are made and a source is
 * sounding. Two clocks are at work: effect delays are measured on the fixture's `now`, which
 * stands still unless a test moves it, while renders and playback take real time and are waited
 * for with UpdateUntil. SlowRender clips hold a render open, so that a test can act in the middle
 * of it. The last test opens a device that does not exist and checks that state is kept while
 * nothing is rendered.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>

#include "platform/audio/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdl/audio/OpenAlAudio.h"
#include "tests/sdl/audio/SlowRender.h"

namespace sky {
namespace {

// OpenAL Soft reads its driver list once, at its first call: before main, ask for its null output (a real mixer
// that plays into nothing), so these tests run on machines without a sound card and stay quiet on those with one.
const bool kNullDriver = setenv("ALSOFT_DRIVERS", "null", 1) == 0;

// The sample count is frames times channels, as the channels are interleaved: 2 seconds in stereo
// is 88200 frames and 176400 values.
PcmBuffer Tone(float seconds, int channels = 2) {
  PcmBuffer pcm;
  pcm.sampleRate = 44100;
  pcm.channels = channels;
  pcm.samples.assign(static_cast<std::size_t>(seconds * 44100) * static_cast<std::size_t>(channels), 2000);
  return pcm;
}

// `renders`, when given, counts how often the clip's function has run. The clip keeps the bare
// pointer, so the counter must outlive any render of the clip.
AudioClip ToneClip(const std::string& name, float seconds, int* renders = nullptr) {
  return AudioClip(name, [seconds, renders] {
    if (renders) ++*renders;
    return Tone(seconds);
  });
}

// Calls Update (the frame) until `done` holds or a few seconds of real time pass.
bool UpdateUntil(OpenAlAudio& audio, const std::function<bool()>& done) {
  // The steady clock keeps the limit right even if the system time is changed during the wait.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < deadline) {
    // Update comes before the check because finished renders are taken up in the frame: a
    // condition that depends on them could not change without it.
    audio.Update();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

class NullDriverAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kNullDriver);
    // The sink outlives a single test, so it is emptied before the device opens; tests that count
    // log entries then start from zero.
    Debug::sink().Clear();
    // Four voices, few enough for a test to fill them all, and a clock that reads `now` through
    // the fixture.
    audio = std::make_unique<OpenAlAudio>(OpenAlOptions{"", 4, [this] { return now; }});
    ASSERT_FALSE(audio->silent()) << "OpenAL Soft's null output should always open";
  }
  // Makes the clip's samples ahead, as the game's preload does.
  void Ready(const AudioClip& clip) {
    // Works for a clip that fails too: rendered() has to turn true even when the clip's function
    // throws, which the unplayable clip test relies on.
    audio->Preload(clip);
    ASSERT_TRUE(UpdateUntil(*audio, [&] { return clip.rendered(); }));
  }

  // Declared before `audio`, so it is destroyed after the device whose clock reads it.
  double now = 100;
  std::unique_ptr<OpenAlAudio> audio;
};

TEST_F(NullDriverAudio, DelayedEffectPlaysOnARealSourceAtItsVolumeAndPitch) {
  AudioClip clip = ToneClip("DropCube", 2);
  Ready(clip);
  // The samples are ready, so the delay of 0.3 s is all that keeps this effect from starting.
  audio->PlayEffect(clip, {0.3f, 0.5f, 1.5f});
  EXPECT_EQ(audio->effectsWaiting(), 1);
  EXPECT_TRUE(audio->effectsSounding().empty());

  // The effect is due at 100 + 0.3 = 100.3. At 100.29 it must still wait, and the next step to
  // 100.31 takes it past its time.
  now += 0.29;
  audio->Update();
  EXPECT_TRUE(audio->effectsSounding().empty()) << "0.01 s early";

  now += 0.02;
  audio->Update();
  auto sounding = audio->effectsSounding();
  ASSERT_EQ(sounding.size(), 1u);
  EXPECT_FLOAT_EQ(sounding[0].gain, 0.5f);
  EXPECT_FLOAT_EQ(sounding[0].pitch, 1.5f);
  EXPECT_EQ(audio->effectsWaiting(), 0);
}

TEST_F(NullDriverAudio, EffectNotYetMadeStartsOnceItsSamplesAreReady) {
  int renders = 0;
  AudioClip clip = ToneClip("Tap", 2, &renders);
  // Both plays are asked for before any samples exist, so both wait for the same render. The tone
  // lasts 2 s, which leaves ample time to see the two sounding together.
  audio->PlayEffect(clip, {});
  audio->PlayEffect(clip, {});
  EXPECT_TRUE(UpdateUntil(*audio, [&] { return audio->effectsSounding().size() == 2; }));
  EXPECT_EQ(renders, 1) << "one render for both plays";
}

TEST_F(NullDriverAudio, BusyVoicesGiveWayToNewEffects) {
  AudioClip clip = ToneClip("Swipe", 2);
  Ready(clip);
  // Six plays at gains 0.1 to 0.6 on four voices: the fifth takes the voice of 0.1 and the sixth
  // that of 0.2, leaving 0.3 to 0.6. With samples ready and no delay they start inside PlayEffect,
  // so no Update is needed before looking.
  for (int i = 0; i < 6; ++i) audio->PlayEffect(clip, {0, 0.1f * static_cast<float>(i + 1), 1});
  auto sounding = audio->effectsSounding();
  ASSERT_EQ(sounding.size(), 4u) << "four voices";
  float lowest = 1;
  for (auto& voice : sounding) lowest = std::min(lowest, voice.gain);
  EXPECT_FLOAT_EQ(lowest, 0.3f) << "the two oldest gave way";
}

TEST_F(NullDriverAudio, MutingEffectsSilencesThemAndDropsThoseWaiting) {
  AudioClip clip = ToneClip("Jump", 2);
  Ready(clip);
  audio->PlayEffect(clip, {});
  // The first effect is sounding and this one waits for its delay, so the mute has to deal with
  // both kinds.
  audio->PlayEffect(clip, {0.1f, 1, 1});
  audio->MuteEffects(true);
  EXPECT_TRUE(audio->effectsSounding().empty());
  EXPECT_EQ(audio->effectsWaiting(), 0);
  audio->PlayEffect(clip, {});
  // An effect that had merely been put off by the mute would start now; one asked for while muted
  // is dropped for good.
  now += 1;
  audio->Update();
  EXPECT_TRUE(audio->effectsSounding().empty()) << "asked for while muted";

  audio->MuteEffects(false);
  audio->PlayEffect(clip, {});
  EXPECT_EQ(audio->effectsSounding().size(), 1u);
}

TEST_F(NullDriverAudio, MusicStartsWhenMadeAndMutePausesIt) {
  AudioClip track = ToneClip("Track1", 3);
  audio->PlayMusic(track, true);
  // Set while the track is still being made: the volume has to be kept and applied to the source
  // when it starts.
  audio->SetMusicVolume(0.7f);
  EXPECT_TRUE(audio->isMusicPlaying());
  EXPECT_EQ(audio->musicName(), "Track1");
  EXPECT_TRUE(audio->musicWaitingForSamples());
  ASSERT_TRUE(UpdateUntil(*audio, [&] { return audio->musicSounding(); }));
  EXPECT_FLOAT_EQ(audio->musicGain(), 0.7f);
  EXPECT_FALSE(track.rendered()) << "the source keeps the only copy of a track";

  // isMusicPlaying tells what was asked for, musicSounding what the source does. Muting changes
  // the second and leaves the first, so that unmuting can go on with the track.
  audio->MuteMusic(true);
  EXPECT_FALSE(audio->musicSounding());
  EXPECT_TRUE(audio->isMusicPlaying());
  audio->MuteMusic(false);
  EXPECT_TRUE(audio->musicSounding());

  audio->StopMusic();
  EXPECT_FALSE(audio->musicSounding());
  EXPECT_FALSE(audio->isMusicPlaying());
  EXPECT_EQ(audio->musicName(), "");
}

TEST_F(NullDriverAudio, AppPauseHoldsTheDeviceAndResumeLetsTheMusicGoOn) {
  AudioClip track = ToneClip("PausedTrack", 1.0f);
  audio->PlayMusic(track, true);
  ASSERT_TRUE(UpdateUntil(*audio, [&] { return audio->musicSounding(); }));
  audio->SetAppPaused(true);
  EXPECT_TRUE(audio->devicePaused());
  audio->SetAppPaused(false);
  EXPECT_FALSE(audio->devicePaused());
  EXPECT_TRUE(audio->musicSounding());
  EXPECT_FALSE(audio->musicMuted()) << "an app pause leaves the player's mute switches alone";
}

TEST_F(NullDriverAudio, TrackStartedWhileMutedWaitsForUnmute) {
  audio->MuteMusic(true);
  AudioClip track = ToneClip("Track2", 3);
  audio->PlayMusic(track, true);
  // Waits for the samples, not for sound: a muted track is made but does not start, so waiting for
  // musicSounding would run into the time limit.
  ASSERT_TRUE(UpdateUntil(*audio, [&] { return !audio->musicWaitingForSamples(); }));
  EXPECT_FALSE(audio->musicSounding());
  audio->MuteMusic(false);
  EXPECT_TRUE(audio->musicSounding());
}

TEST_F(NullDriverAudio, TrackStoppedOrReplacedBeforeItIsMadeNeverStarts) {
  // Three requests without an Update between them: the first is stopped, the second replaced, and
  // the third alone may start.
  audio->PlayMusic(ToneClip("Track3", 3), true);
  audio->StopMusic();
  audio->PlayMusic(ToneClip("Track4", 3), true);
  AudioClip last = ToneClip("Track5", 3);
  audio->PlayMusic(last, true);
  ASSERT_TRUE(UpdateUntil(*audio, [&] { return audio->musicSounding(); }));
  EXPECT_EQ(audio->musicName(), "Track5");
  // Gives a render of an earlier track time to finish; the Update after it would then take up that
  // result if it were still wanted.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  audio->Update();
  EXPECT_EQ(audio->musicName(), "Track5") << "a late render of an earlier track does not take over";
}

TEST_F(NullDriverAudio, EffectSoundsWhileATrackIsStillBeingMade) {
  audio_test::SlowRender track("LongTrack");
  audio->PlayMusic(track.clip, true);
  // The track's render must be under way before the effect is asked for. Otherwise the effect
  // could be made first, and the test would not show that a long track leaves effects unblocked.
  ASSERT_TRUE(track.WaitUntilStarted());
  AudioClip effect = ToneClip("Tap", 0.5f);
  audio->PlayEffect(effect, {});
  EXPECT_TRUE(UpdateUntil(*audio, [&] { return audio->effectsSounding().size() == 1; }));
  EXPECT_FALSE(track.clip.rendered()) << "the track cannot be done: it is held";
  EXPECT_TRUE(audio->musicWaitingForSamples());
  track.LetFinish();
  EXPECT_TRUE(UpdateUntil(*audio, [&] { return audio->musicSounding(); }));
}

TEST_F(NullDriverAudio, StoppingTheMusicStopsItsRender) {
  audio_test::SlowRender track("StoppedTrack");
  audio->PlayMusic(track.clip, true);
  ASSERT_TRUE(track.WaitUntilStarted());
  audio->StopMusic();
  // The render sees the stop request on its own thread at its next block, so the flag is polled.
  EXPECT_TRUE(UpdateUntil(*audio, [&] { return track.stopped(); }));
  EXPECT_FALSE(track.clip.rendered());
}

TEST_F(NullDriverAudio, QuittingDoesNotWaitForATrackBeingMade) {
  audio_test::SlowRender track("LastTrack");
  audio->PlayMusic(track.clip, true);
  ASSERT_TRUE(track.WaitUntilStarted());
  // Destroying the device has to stop the render and wait for it to return, because the next line
  // reads the flag with no further waiting. Left alone, the held render would take some 20 s
  // (20000 blocks of about a millisecond).
  audio.reset();
  EXPECT_TRUE(track.stopped());
  EXPECT_LT(track.blocksMade(), audio_test::SlowRender::kBlocks) << "quitting waited for the whole render";
  EXPECT_FALSE(track.clip.rendered());
}

TEST_F(NullDriverAudio, TrackThatDoesNotLoopEnds) {
  // Short enough to play out within the wait. Update has to notice that the source has ended and
  // clear the channel, name included.
  audio->PlayMusic(ToneClip("Jingle", 0.05f), false);
  EXPECT_TRUE(UpdateUntil(*audio, [&] { return !audio->isMusicPlaying(); }));
  EXPECT_EQ(audio->musicName(), "");
}

TEST_F(NullDriverAudio, UnplayableClipWarnsOnceAndPlaysNothing) {
  AudioClip surround("Surround", [] { return Tone(1, 6); });
  AudioClip broken("Broken", []() -> PcmBuffer { throw std::runtime_error("no instrument 'kazoo'"); });
  // Surround comes first both here and in the loop below, so its warning is entry 0 and that of
  // Broken entry 1.
  Ready(surround);
  Ready(broken);
  // Six requests for two clips must leave two log entries, one for each clip.
  for (int i = 0; i < 3; ++i) {
    audio->PlayEffect(surround, {});
    audio->PlayEffect(broken, {});
  }
  EXPECT_TRUE(audio->effectsSounding().empty());
  ASSERT_EQ(Debug::sink().entries().size(), 2u);
  EXPECT_EQ(Debug::sink().entries()[0].text, "Sound 'Surround' cannot be played: it has 6 channels (1 or 2 can be played)");
  EXPECT_EQ(Debug::sink().entries()[1].text, "Sound 'Broken' cannot be played: no instrument 'kazoo'");
}

TEST_F(NullDriverAudio, SoundManagerKeepsTheSameTrackGoing) {
  Engine engine;
  // Makes the fixture's device the current one, and takes it out again at the end of the scope
  // even when an ASSERT returns early. It is declared after the engine, so the device goes before
  // the engine does.
  struct Install {
    explicit Install(std::unique_ptr<OpenAlAudio> device) { AudioDevice::Set(std::move(device)); }
    ~Install() { AudioDevice::Set(nullptr); }
  } install(std::move(audio));
  // `audio` is null after the move, so the rest of the test reaches the device through this
  // reference.
  auto& device = static_cast<OpenAlAudio&>(AudioDevice::Current());
  SoundManager& sound = engine.CreateObject("Sound")->AddComponent<SoundManager>();
  int renders = 0;
  AudioClip track = ToneClip("Track16", 3, &renders);
  sound.PlayMusic(track);
  ASSERT_TRUE(UpdateUntil(device, [&] { return device.musicSounding(); }));
  // Asking for the track that is already playing must change nothing: a restart would have to wait
  // for samples again and would raise `renders` to 2.
  sound.PlayMusic(track);
  EXPECT_TRUE(device.musicSounding());
  EXPECT_FALSE(device.musicWaitingForSamples()) << "not made again";
  EXPECT_EQ(renders, 1);
}

TEST(SilentAudio, MissingDeviceWarnsOnceAndEveryCallStaysSafe) {
  Debug::sink().Clear();
  int renders = 0;
  AudioClip clip = ToneClip("Tap", 1, &renders);
  {
    OpenAlOptions options;
    options.deviceName = "skyloft-no-such-device";
    OpenAlAudio audio(options);
    EXPECT_TRUE(audio.silent());
    // The warning comes from opening the device, before any clip is asked for.
    ASSERT_EQ(Debug::sink().entries().size(), 1u);
    EXPECT_EQ(Debug::sink().entries()[0].level, LogLevel::Warning);
    EXPECT_EQ(Debug::sink().entries()[0].text,
              "No audio output (no output device named 'skyloft-no-such-device'): the game runs without sound");

    audio.Preload(clip);
    audio.PlayEffect(clip, {0.2f, 0.5f, 2});
    audio.PlayMusic(clip, true);
    audio.SetMusicVolume(0.7f);
    audio.MuteMusic(true);
    audio.MuteEffects(true);
    audio.Update();
    // The requested state is kept although nothing sounds, so callers that read it back need no
    // special case for a silent device.
    EXPECT_TRUE(audio.isMusicPlaying()) << "the channel keeps its state";
    EXPECT_EQ(audio.musicName(), "Tap");
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.7f);
    EXPECT_TRUE(audio.musicMuted());
    EXPECT_TRUE(audio.effectsMuted());
    EXPECT_TRUE(audio.effectsSounding().empty());
    EXPECT_FALSE(audio.musicSounding());
    audio.StopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
  }
  // Checked after the device is gone, when a render it had started could no longer change the
  // count.
  EXPECT_EQ(renders, 0) << "nothing is made for a device that cannot play it";
  EXPECT_EQ(Debug::sink().entries().size(), 1u) << "one line, not one per call";
}

}  // namespace
}  // namespace sky
