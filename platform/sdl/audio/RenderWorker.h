#pragma once
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/StopTokenSupport.h"

namespace sky {

// One background thread that makes clips' samples (AudioClip::Render) so the frame never waits for the synthesizer.
// The main thread asks for clips and collects the finished ones each frame; nothing else crosses threads.
// A render that is cancelled, or still running when the worker goes, is stopped at its next block of samples and
// keeps nothing.
class RenderWorker {
 public:
  RenderWorker();
  ~RenderWorker();  // stops the clip being made, drops the queue
  RenderWorker(const RenderWorker&) = delete;
  RenderWorker& operator=(const RenderWorker&) = delete;

  // Queues the clip unless it is queued or being made already; `first` puts it ahead of the queue.
  void Request(const AudioClip& clip, bool first = false);
  // Takes it off the queue, or stops it if it is being made.
  void Cancel(const AudioClip& clip);
  // The clips made since the previous call; their pcm() returns at once.
  std::vector<AudioClip> TakeFinished();
  bool busyWith(const AudioClip& clip) const;  // queued or being made (and not cancelled)

 private:
  void Run();
  bool makingUncancelled(const AudioClip& clip) const;  // with the lock held

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<AudioClip> queue_;
  AudioClip current_;
  std::stop_source currentStop_;
  std::vector<AudioClip> finished_;
  bool stopping_ = false;
  std::thread thread_;  // last: starts once the members above exist
};

}  // namespace sky
