/*
 * Serves repeated reads of a board range from memory until the entry expires or a write reaches
 * it. A reader that misses takes the board's generation, fetches the rows elsewhere and hands both
 * to Remember, which discards them if the number has moved. One mutex covers entries and
 * generations, so no change can slip between that comparison and the store.
 */
#include "server/TopListCache.h"

namespace sky::server {
namespace {

constexpr std::size_t kMaxEntries = 256;  // boards times the ranges clients ask for; more is a client probing

}  // namespace

std::uint64_t TopListCache::Generation(const std::string& statistic) {
  std::lock_guard lock(mutex_);
  return generations_[statistic];
}

std::optional<std::vector<Standing>> TopListCache::Find(const std::string& statistic, std::int32_t start,
                                                        std::int32_t count) {
  std::lock_guard lock(mutex_);
  const auto it = entries_.find({statistic, start, count});
  if (it == entries_.end() || it->second.expires <= Clock::now()) return std::nullopt;
  return it->second.rows;
}

void TopListCache::Remember(const std::string& statistic, std::int32_t start, std::int32_t count,
                            std::uint64_t generation, std::vector<Standing> rows) {
  if (lifetime_ <= Clock::duration::zero()) return;
  std::lock_guard lock(mutex_);
  if (generations_[statistic] != generation) return;
  if (entries_.size() >= kMaxEntries) entries_.clear();
  entries_[{statistic, start, count}] = {std::move(rows), Clock::now() + lifetime_};
}

void TopListCache::Changed(const std::string& statistic, std::int64_t rank) {
  std::lock_guard lock(mutex_);
  // Bumped even when no entry is dropped, since a fill may be under way that has no entry yet.
  ++generations_[statistic];
  for (auto it = entries_.begin(); it != entries_.end();) {
    const auto& [board, start, count] = it->first;
    // Rows at or below the written position may have shifted: with start 0 and count 50, rank 49
    // drops the range and rank 50 keeps it. The cast keeps the sum from overflowing.
    const bool reached = board == statistic && rank < static_cast<std::int64_t>(start) + count;
    it = reached ? entries_.erase(it) : std::next(it);
  }
}

void TopListCache::ChangedEverywhere() {
  std::lock_guard lock(mutex_);
  for (auto& [board, generation] : generations_) ++generation;
  entries_.clear();
}

}  // namespace sky::server
