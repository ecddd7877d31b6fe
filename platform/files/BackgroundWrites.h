#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <utility>

#include "platform/files/Files.h"

namespace sky {

// Durable writes off the frame: one worker thread replaces files through the atomic writer (write, flush to disk,
// rename, folder sync) in the order they were asked for, so a frame never waits on a disk. A newer text for a file
// whose write has not begun takes the older one's place: only the latest state of a file matters. Readers of the
// game's files (Files::ReadAllText, Files::Exists) wait for a file's pending write first, so they always see the latest
// text asked for. Without threads (a browser build without them) every write is done at once.
class BackgroundWrites {
 public:
  // How one asked-for write ended, readable from the main thread once finished() is true.
  class Ticket {
   public:
    bool finished() const { return finished_.load(std::memory_order_acquire); }
    const AtomicWriteOutcome& outcome() const { return outcome_; }
    // The writer's side: the outcome, then finished.
    void Settle(AtomicWriteOutcome outcome) {
      outcome_ = std::move(outcome);
      finished_.store(true, std::memory_order_release);
    }

   private:
    std::atomic<bool> finished_{false};
    AtomicWriteOutcome outcome_;
  };

  // Queues `text` to replace the file at `path`.
  static std::shared_ptr<const Ticket> Submit(std::string path, std::string text);
  // Blocks until no write of `path` is queued or under way.
  static void WaitFor(const std::string& path);
  // Blocks until every queued write has ended, then reports them (Report).
  static void Finish();
  // On the main thread: logs the failures of the writes ended since the last call and tells the durable-write
  // listener of the others. The app calls it once a frame.
  static void Report();
};

}  // namespace sky
