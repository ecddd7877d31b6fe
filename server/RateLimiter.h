#pragma once
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace sky::server {

// At most `perMinute` events per key, in bursts of up to `burst`: a bucket of tokens per key, refilled evenly.
// Kept by this process; keys not seen for a while are forgotten, and the table is bounded.
class RateLimiter {
 public:
  RateLimiter(double perMinute, double burst) : perSecond_(perMinute / 60.0), burst_(burst) {}

  // Takes a token of the key's bucket; false when there is none left.
  bool Allow(const std::string& key);

 private:
  using Clock = std::chrono::steady_clock;
  struct Bucket {
    double tokens;
    Clock::time_point updated;
  };
  double perSecond_;
  double burst_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace sky::server
