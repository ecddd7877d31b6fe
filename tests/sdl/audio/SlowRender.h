#pragma once
// A clip whose render goes block by block, slowly, until it is stopped or let go, and tells how far it got: the
// stand-in for a long music track in the render-thread tests.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "platform/audio/AudioClip.h"

namespace sky::audio_test {

class SlowRender {
 public:
  static constexpr int kBlocks = 20000;  // a millisecond each while held: far longer than any test waits

  explicit SlowRender(const std::string& name) : state_(std::make_shared<State>()) {
    clip = AudioClip(name, [state = state_](std::stop_token stop) -> std::optional<PcmBuffer> {
      state->Start();
      for (int block = 0; block < kBlocks; ++block) {
        if (stop.stop_requested()) {
          state->stopped = true;
          return std::nullopt;
        }
        state->MakeBlock();
      }
      PcmBuffer pcm;
      pcm.samples.assign(44100 * 2, 1000);
      return pcm;
    });
  }

  // Waits (at most a few seconds) until a worker has begun the render.
  bool WaitUntilStarted() {
    std::unique_lock lock(state_->mutex);
    return state_->changed.wait_for(lock, std::chrono::seconds(5), [&] { return state_->started; });
  }
  // The blocks left are made at once.
  void LetFinish() {
    std::lock_guard lock(state_->mutex);
    state_->held = false;
    state_->changed.notify_all();
  }
  bool stopped() const { return state_->stopped; }
  int blocksMade() const { return state_->blocks; }

  AudioClip clip;

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable changed;
    bool started = false;
    bool held = true;
    std::atomic<bool> stopped = false;
    std::atomic<int> blocks = 0;

    void Start() {
      std::lock_guard lock(mutex);
      started = true;
      changed.notify_all();
    }
    void MakeBlock() {
      std::unique_lock lock(mutex);
      if (held) changed.wait_for(lock, std::chrono::milliseconds(1), [&] { return !held; });
      ++blocks;
    }
  };
  std::shared_ptr<State> state_;
};

}  // namespace sky::audio_test
