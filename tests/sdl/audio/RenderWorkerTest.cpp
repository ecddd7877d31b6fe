/*
 * Runs SlowRender clips on a RenderWorker and breaks them off midway, by destroying the worker or
 * by cancelling the clip. Each test waits until the render has begun, so that the stop lands
 * inside it and not before it.
 */
#include "platform/sdl/audio/RenderWorker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/sdl/audio/SlowRender.h"

namespace sky {
namespace {

using audio_test::SlowRender;

// Collects finished clips until `clip` is among them or a few seconds pass.
bool FinishesSoon(RenderWorker& worker, const AudioClip& clip) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < deadline) {
    // Other clips found on the way are dropped, so call this for the last clip a test is
    // interested in.
    for (const AudioClip& made : worker.TakeFinished())
      if (made == clip) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

TEST(RenderWorker, GoingAwayMidRenderStopsItAndKeepsNothing) {
  SlowRender track("LongTrack");
  {
    RenderWorker worker;
    worker.Request(track.clip);
    ASSERT_TRUE(track.WaitUntilStarted());
  }
  // No waiting here: the worker's destructor must not return before the render has.
  EXPECT_TRUE(track.stopped());
  EXPECT_LT(track.blocksMade(), SlowRender::kBlocks) << "the worker waited for the whole render";
  EXPECT_FALSE(track.clip.rendered()) << "a stopped render is not kept";
}

TEST(RenderWorker, CancelledClipStopsAndCanBeAskedForAgain) {
  SlowRender track("ReplacedTrack");
  RenderWorker worker;
  worker.Request(track.clip);
  ASSERT_TRUE(track.WaitUntilStarted());
  worker.Cancel(track.clip);
  // The worker disowns the clip at once, even while the cancelled render is still on its way out.
  EXPECT_FALSE(worker.busyWith(track.clip));
  worker.Request(track.clip);  // asked for again before the stopped render has returned
  EXPECT_TRUE(worker.busyWith(track.clip));
  track.LetFinish();
  ASSERT_TRUE(FinishesSoon(worker, track.clip));
  // This flag is set by the first render and stays set, while rendered() can only come from the
  // second.
  EXPECT_TRUE(track.stopped()) << "the first render was stopped";
  EXPECT_TRUE(track.clip.rendered()) << "the second one was made";
}

}  // namespace
}  // namespace sky
