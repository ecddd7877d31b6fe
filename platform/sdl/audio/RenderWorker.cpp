/*
 * Renders queued clips one at a time on its own thread. Request and Cancel change the queue, Run
 * takes clips from its front, and TakeFinished collects the results. One mutex guards the state
 * they share, and Run releases it while rendering so that callers are not held up.
 */
#include "platform/sdl/audio/RenderWorker.h"

#include <algorithm>
#include <utility>

namespace sky {

RenderWorker::RenderWorker() : thread_([this] { Run(); }) {}

RenderWorker::~RenderWorker() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock, so the thread cannot miss it between testing its condition and going to
    // sleep.
    stopping_ = true;
    queue_.clear();
    currentStop_.request_stop();
  }
  wake_.notify_one();
  thread_.join();
}

bool RenderWorker::makingUncancelled(const AudioClip& clip) const {
  // A cancelled clip may still be winding down. It does not count as being made, so a new Request
  // queues it again.
  return current_ == clip && !currentStop_.stop_requested();
}

void RenderWorker::Request(const AudioClip& clip, bool first) {
  if (!clip) return;
  {
    std::lock_guard lock(mutex_);
    if (makingUncancelled(clip)) return;
    auto queued = std::find(queue_.begin(), queue_.end(), clip);
    if (queued != queue_.end()) {
      if (!first) return;
      // Moves a waiting clip forward: with A, B, C queued, asking for C first gives C, A, B.
      queue_.erase(queued);
    }
    if (first)
      queue_.push_front(clip);
    else
      queue_.push_back(clip);
  }
  wake_.notify_one();
}

void RenderWorker::Cancel(const AudioClip& clip) {
  std::lock_guard lock(mutex_);
  std::erase(queue_, clip);
  if (current_ == clip) currentStop_.request_stop();
}

std::vector<AudioClip> RenderWorker::TakeFinished() {
  std::lock_guard lock(mutex_);
  return std::exchange(finished_, {});
}

bool RenderWorker::busyWith(const AudioClip& clip) const {
  std::lock_guard lock(mutex_);
  return makingUncancelled(clip) || std::find(queue_.begin(), queue_.end(), clip) != queue_.end();
}

void RenderWorker::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    current_ = queue_.front();
    queue_.pop_front();
    // A stop request cannot be taken back, so each clip gets a fresh source.
    currentStop_ = std::stop_source();
    // Rendering uses a local copy, as current_ is read by other threads under the lock.
    AudioClip clip = current_;
    std::stop_token stop = currentStop_.get_token();
    lock.unlock();
    const bool made = clip.Render(stop);
    lock.lock();
    if (made) finished_.push_back(std::move(clip));
    current_ = AudioClip();
  }
}

}  // namespace sky
