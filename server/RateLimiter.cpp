/*
 * Limits events per key with token buckets that are refilled on use, from the time passed since
 * the last call, so no timer is needed.
 */
#include "server/RateLimiter.h"

#include <algorithm>

namespace sky::server {
namespace {

constexpr std::size_t kMaxKeys = 100'000;

}  // namespace

bool RateLimiter::Allow(const std::string& key) {
  const Clock::time_point now = Clock::now();
  std::lock_guard lock(mutex_);
  if (buckets_.size() >= kMaxKeys) {
    // Drop the buckets that have refilled: forgetting them changes nothing.
    std::erase_if(buckets_, [&](const auto& entry) {
      return entry.second.tokens + perSecond_ * std::chrono::duration<double>(now - entry.second.updated).count() >= burst_;
    });
    // If too few buckets had refilled, all are dropped and each key starts again with a full
    // burst.
    if (buckets_.size() >= kMaxKeys) buckets_.clear();
  }
  auto [it, fresh] = buckets_.try_emplace(key, Bucket{burst_, now});
  Bucket& bucket = it->second;
  if (!fresh) {
    // At 30 per minute, 4 seconds add 2 tokens, never beyond the burst.
    bucket.tokens = std::min(burst_, bucket.tokens + perSecond_ * std::chrono::duration<double>(now - bucket.updated).count());
    bucket.updated = now;
  }
  if (bucket.tokens < 1.0) return false;
  bucket.tokens -= 1.0;
  return true;
}

}  // namespace sky::server
