// The browser build runs on one thread: the clip renderer of the OpenAL device makes its queued clips on the main
// thread instead, one clip per frame (in TakeFinished), so a frame waits for at most one clip.
#include <algorithm>

#include "platform/sdl/audio/RenderWorker.h"

namespace sky {

RenderWorker::RenderWorker() = default;

RenderWorker::~RenderWorker() = default;

void RenderWorker::Request(const AudioClip& clip, bool first) {
  if (!clip || clip.rendered() || busyWith(clip)) return;
  if (first)
    queue_.push_front(clip);
  else
    queue_.push_back(clip);
}

void RenderWorker::Cancel(const AudioClip& clip) {
  std::erase_if(queue_, [&](const AudioClip& queued) { return queued == clip; });
}

std::vector<AudioClip> RenderWorker::TakeFinished() {
  if (!queue_.empty()) {
    AudioClip next = queue_.front();
    queue_.pop_front();
    next.Render(std::stop_token());
    finished_.push_back(next);
  }
  return std::exchange(finished_, {});
}

bool RenderWorker::busyWith(const AudioClip& clip) const {
  return std::any_of(queue_.begin(), queue_.end(), [&](const AudioClip& queued) { return queued == clip; });
}

}  // namespace sky
