/*
 * Checks a clip that makes its samples from a generator on first use and shares them among its
 * copies. pcm() renders when needed and gives a buffer even after a failure, while Render takes a
 * stop token and may end with nothing kept. Counters inside the generators show how often a render
 * really ran.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace sky {
namespace {

// At 1000 mono frames a second, the frame count equals the length in milliseconds: Tone(500) lasts
// 0.5 seconds.
PcmBuffer Tone(int frames) {
  PcmBuffer pcm;
  pcm.sampleRate = 1000;
  pcm.channels = 1;
  pcm.samples.assign(static_cast<std::size_t>(frames), 1000);
  return pcm;
}

TEST(AudioClip, RendersOnceOnFirstUseAndCopiesShareTheSamples) {
  int renders = 0;
  AudioClip clip("Tap", [&renders] {
    ++renders;
    return Tone(500);
  });
  AudioClip copy = clip;
  EXPECT_FALSE(clip.rendered());
  EXPECT_EQ(clip.lengthSeconds(), std::nullopt) << "unknown until rendered";
  EXPECT_EQ(renders, 0);

  // The copy renders first and the original then finds the samples ready, so the render state is
  // shared and not just the generator.
  auto first = copy.pcm();
  auto second = clip.pcm();
  EXPECT_EQ(renders, 1);
  EXPECT_EQ(first.get(), second.get());
  EXPECT_TRUE(clip.rendered());
  EXPECT_FLOAT_EQ(clip.lengthSeconds().value_or(0), 0.5f);
}

TEST(AudioClip, GivenLengthIsKnownWithoutRendering) {
  // The generator would give 0.01 seconds, so a length of 42 can come from the argument alone.
  AudioClip clip("Track", [] { return Tone(10); }, 42.0f);
  EXPECT_FLOAT_EQ(clip.lengthSeconds().value_or(0), 42.0f);
  EXPECT_FALSE(clip.rendered());
}

TEST(AudioClip, ConcurrentFirstUseRendersOnce) {
  std::atomic<int> renders = 0;
  AudioClip clip("Track", [&renders] {
    ++renders;
    // Keeps the first render running long enough for the other threads to arrive while it is
    // unfinished.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return Tone(100);
  });
  std::vector<std::thread> threads;
  std::vector<const PcmBuffer*> seen(4);
  // The index is captured by value because the loop changes it. Each thread writes its own slot,
  // so no lock is needed.
  for (std::size_t i = 0; i < seen.size(); ++i) threads.emplace_back([&, i] { seen[i] = clip.pcm().get(); });
  for (auto& t : threads) t.join();
  EXPECT_EQ(renders.load(), 1);
  for (const PcmBuffer* pcm : seen) EXPECT_EQ(pcm, seen[0]);
}

TEST(AudioClip, FailingGeneratorGivesSilenceAndTellsWhy) {
  // The exception must not leave pcm(); its message is kept for renderError.
  AudioClip clip("Broken", []() -> PcmBuffer { throw std::runtime_error("unknown instrument 'kazoo'"); });
  auto pcm = clip.pcm();
  ASSERT_NE(pcm, nullptr);
  EXPECT_TRUE(pcm->samples.empty());
  EXPECT_EQ(clip.renderError(), "unknown instrument 'kazoo'");
}

TEST(AudioClip, ReleasedSamplesAreMadeAgainOnNextUse) {
  int renders = 0;
  AudioClip clip("Track", [&renders] {
    ++renders;
    return Tone(100);
  });
  // Holding the buffer keeps it alive after the clip lets go of its own reference.
  auto held = clip.pcm();
  clip.ReleasePcm();
  EXPECT_FALSE(clip.rendered());
  EXPECT_EQ(held->samples.size(), 100u) << "a holder keeps its samples";
  EXPECT_FLOAT_EQ(clip.lengthSeconds().value_or(0), 0.1f) << "the length stays known";
  clip.pcm();
  EXPECT_EQ(renders, 2);
}

TEST(AudioClip, StoppedRenderKeepsNothingAndTheNextUseStartsOver) {
  int renders = 0;
  AudioClip clip("Track", [&renders](std::stop_token stop) -> std::optional<PcmBuffer> {
    ++renders;
    // An empty result after a stop request means cancelled, so the clip stays unrendered and can
    // be tried again.
    if (stop.stop_requested()) return std::nullopt;
    return Tone(100);
  });
  std::stop_source stopped;
  stopped.request_stop();
  EXPECT_FALSE(clip.Render(stopped.get_token()));
  EXPECT_FALSE(clip.rendered());
  EXPECT_EQ(clip.lengthSeconds(), std::nullopt);
  EXPECT_EQ(clip.renderError(), "") << "stopping is not a failure";

  // Nobody requests a stop on this token, so the second run goes through to the end.
  EXPECT_TRUE(clip.Render(std::stop_source().get_token()));
  EXPECT_TRUE(clip.rendered());
  EXPECT_EQ(clip.pcm()->samples.size(), 100u);
  EXPECT_EQ(renders, 2);
}

TEST(AudioClip, GeneratorThatGivesNothingUnaskedIsAFailure) {
  // The same empty result without a stop request counts as a failed render, and it is final.
  AudioClip clip("Track", [](std::stop_token) -> std::optional<PcmBuffer> { return std::nullopt; });
  EXPECT_TRUE(clip.pcm()->samples.empty());
  EXPECT_TRUE(clip.rendered()) << "kept as a silent clip, not tried again on every play";
  EXPECT_EQ(clip.renderError(), "the render gave no samples");
}

TEST(AudioClip, NoClipIsInvalidAndHasEmptySamples) {
  // A clip without a generator can still be asked for samples, so callers get an empty buffer and
  // not a null pointer.
  AudioClip none;
  EXPECT_FALSE(none);
  EXPECT_EQ(none.name(), "");
  EXPECT_TRUE(none.pcm()->samples.empty());
}

TEST(AudioClip, FromPcmKeepsTheSamples) {
  AudioClip clip = AudioClip::FromPcm("Beep", Tone(250));
  EXPECT_FLOAT_EQ(clip.lengthSeconds().value_or(0), 0.25f);
  EXPECT_EQ(clip.pcm()->samples.size(), 250u);
}

}  // namespace
}  // namespace sky
