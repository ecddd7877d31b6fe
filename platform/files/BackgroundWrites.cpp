/*
 * Saves files on one worker thread and hands the outcomes back for reporting. Submit queues a job,
 * Run writes it with the mutex released, settles its tickets and keeps the outcome in ended_.
 * Report and Finish pass those outcomes to Files::ReportAtomicWrite, so logging and the
 * durable-write listener run on the thread that calls them. Where the browser build has no
 * threads, Submit writes and reports before it returns.
 */
#include "platform/files/BackgroundWrites.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace sky {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define SKY_WRITES_ON_THE_CALLER 1
#endif

#ifndef SKY_WRITES_ON_THE_CALLER
struct BackgroundWriteJob {
  std::string path;
  std::string text;
  std::vector<std::shared_ptr<BackgroundWrites::Ticket>> tickets;  // every Submit this write stands for
};

namespace {

// The worker and its queue. Made on first use and drained before the program ends (its destructor waits for every
// queued write), so a write asked for is never dropped by a quit.
class WriteWorker {
 public:
  ~WriteWorker() {
    {
      std::lock_guard lock(mutex_);
      // Set under the mutex so the worker cannot miss it between testing its condition and going
      // to sleep.
      stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  void Add(BackgroundWriteJob job) {
    {
      std::lock_guard lock(mutex_);
      // A write still waiting for the same path takes over the newer text, keeps its place in the
      // queue and collects the new ticket. A write already running has left the queue, so a new
      // one for its path is queued behind it.
      auto same = std::find_if(queue_.begin(), queue_.end(),
                               [&](const BackgroundWriteJob& queued) { return queued.path == job.path; });
      if (same != queue_.end()) {
        same->text = std::move(job.text);
        same->tickets.insert(same->tickets.end(), job.tickets.begin(), job.tickets.end());
      } else {
        queue_.push_back(std::move(job));
      }
      if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
  }

  void WaitFor(const std::string& path) {
    std::unique_lock lock(mutex_);
    settled_.wait(lock, [&] {
      // Both tests are needed, as a job being written is no longer in the queue. An empty running_
      // compares unequal to every path.
      return running_ != path &&
             std::none_of(queue_.begin(), queue_.end(), [&](const BackgroundWriteJob& j) { return j.path == path; });
    });
  }

  void WaitForAll() {
    std::unique_lock lock(mutex_);
    settled_.wait(lock, [&] { return queue_.empty() && !running_; });
  }

  std::vector<std::pair<std::string, AtomicWriteOutcome>> TakeEnded() {
    std::lock_guard lock(mutex_);
    return std::exchange(ended_, {});
  }

 private:
  void Run() {
    for (;;) {
      BackgroundWriteJob job;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, with nothing left to write
        job = std::move(queue_.front());
        queue_.pop_front();
        // Set under the same lock as the pop, so a waiter never finds the job in neither place.
        running_ = job.path;
      }
      const AtomicWriteOutcome outcome = Files::WriteAtomicUnreported(job.path, job.text);
      {
        std::lock_guard lock(mutex_);
        for (auto& ticket : job.tickets) ticket->Settle(outcome);
        ended_.emplace_back(job.path, outcome);
        // Cleared last, so whoever wakes from a wait finds the tickets settled and the outcome
        // ready to take.
        running_.reset();
      }
      settled_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, settled_;
  std::deque<BackgroundWriteJob> queue_;
  std::optional<std::string> running_;  // the path being written now
  std::vector<std::pair<std::string, AtomicWriteOutcome>> ended_;
  bool stopping_ = false;
  std::thread thread_;
};

WriteWorker& Worker() {
  static WriteWorker worker;
  return worker;
}

}  // namespace
#endif

std::shared_ptr<const BackgroundWrites::Ticket> BackgroundWrites::Submit(std::string path, std::string text) {
  auto ticket = std::make_shared<Ticket>();
#ifdef SKY_WRITES_ON_THE_CALLER
  AtomicWriteOutcome outcome = Files::WriteAtomicUnreported(path, text);
  Files::ReportAtomicWrite(path, outcome);
  ticket->Settle(std::move(outcome));
#else
  Worker().Add({std::move(path), std::move(text), {ticket}});
#endif
  return ticket;
}

void BackgroundWrites::WaitFor(const std::string& path) {
#ifndef SKY_WRITES_ON_THE_CALLER
  Worker().WaitFor(path);
#else
  (void)path;
#endif
}

void BackgroundWrites::Finish() {
#ifndef SKY_WRITES_ON_THE_CALLER
  // Waiting comes first so that the report below includes the writes that were still queued.
  Worker().WaitForAll();
#endif
  Report();
}

void BackgroundWrites::Report() {
#ifndef SKY_WRITES_ON_THE_CALLER
  for (const auto& [path, outcome] : Worker().TakeEnded()) Files::ReportAtomicWrite(path, outcome);
#endif
}

}  // namespace sky
