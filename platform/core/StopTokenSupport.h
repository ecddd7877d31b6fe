#pragma once
// std::stop_source / std::stop_token, the cancellation flag of a long job. Standard libraries that lack <stop_token>
// (the browser toolchain's libc++) get the part the game uses: a shared flag the source sets and its tokens read.
#if __has_include(<stop_token>)
#include <stop_token>
#else
#include <atomic>
#include <memory>
#include <utility>

namespace std {

class stop_token {
 public:
  stop_token() noexcept = default;
  bool stop_requested() const noexcept { return flag_ && flag_->load(std::memory_order_acquire); }
  bool stop_possible() const noexcept { return flag_ != nullptr; }

 private:
  friend class stop_source;
  explicit stop_token(std::shared_ptr<std::atomic<bool>> flag) noexcept : flag_(std::move(flag)) {}
  std::shared_ptr<std::atomic<bool>> flag_;
};

class stop_source {
 public:
  stop_source() : flag_(std::make_shared<std::atomic<bool>>(false)) {}
  stop_token get_token() const noexcept { return stop_token(flag_); }
  bool stop_requested() const noexcept { return flag_->load(std::memory_order_acquire); }
  bool request_stop() noexcept { return !flag_->exchange(true, std::memory_order_acq_rel); }

 private:
  std::shared_ptr<std::atomic<bool>> flag_;
};

}  // namespace std
#endif
