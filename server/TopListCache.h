#pragma once
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "server/Standing.h"

namespace sky::server {

// The rows of a board's top range, kept by this process for a fraction of a second: under load most readers ask
// for the same top 50, and the rows of a moment ago are as good as any. A change this process writes into a
// cached range drops that board's entries at once, so a player sees their own new rank; other processes' writes
// show once the entry expires.
class TopListCache {
 public:
  using Clock = std::chrono::steady_clock;
  explicit TopListCache(Clock::duration lifetime) : lifetime_(lifetime) {}

  // A fill started before the last drop of its board is not kept: take the generation before reading Redis.
  std::uint64_t Generation(const std::string& statistic);
  std::optional<std::vector<Standing>> Find(const std::string& statistic, std::int32_t start, std::int32_t count);
  void Remember(const std::string& statistic, std::int32_t start, std::int32_t count, std::uint64_t generation,
                std::vector<Standing> rows);
  // A write reached position `rank` of the board (every board when the names changed: rank 0 of all).
  void Changed(const std::string& statistic, std::int64_t rank);
  void ChangedEverywhere();

 private:
  struct Entry {
    std::vector<Standing> rows;
    Clock::time_point expires;
  };
  using Key = std::tuple<std::string, std::int32_t, std::int32_t>;
  Clock::duration lifetime_;
  std::mutex mutex_;
  std::map<Key, Entry> entries_;
  std::map<std::string, std::uint64_t> generations_;
};

}  // namespace sky::server
