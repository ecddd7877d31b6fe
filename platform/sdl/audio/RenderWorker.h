#pragma once
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace sky {

// One background thread that makes clips' samples (AudioClip::pcm()) so the frame never waits for the synthesizer.
// The main thread asks for clips and collects the finished ones each frame; nothing else crosses threads.
class RenderWorker {
 public:
  RenderWorker();
  ~RenderWorker();  // finishes the clip being made, drops the queue
  RenderWorker(const RenderWorker&) = delete;
  RenderWorker& operator=(const RenderWorker&) = delete;

  // Queues the clip unless it is queued or being made already; `first` puts it ahead of the queue (music the player
  // waits for).
  void Request(const AudioClip& clip, bool first = false);
  // Takes it off the queue if it has not begun.
  void Cancel(const AudioClip& clip);
  // The clips made since the previous call; their pcm() returns at once.
  std::vector<AudioClip> TakeFinished();
  bool busyWith(const AudioClip& clip) const;  // queued or being made

 private:
  void Run();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<AudioClip> queue_;
  AudioClip current_;
  std::vector<AudioClip> finished_;
  bool stopping_ = false;
  std::thread thread_;  // last: starts once the members above exist
};

}  // namespace sky
