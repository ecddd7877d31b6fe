#include "server/TicketCache.h"

namespace sky::server {

std::optional<std::string> TicketCache::Find(const std::string& ticket) {
  std::lock_guard lock(mutex_);
  const auto it = entries_.find(ticket);
  if (it == entries_.end()) return std::nullopt;
  if (it->second.expires <= Clock::now()) {
    entries_.erase(it);
    return std::nullopt;
  }
  return it->second.playerId;
}

void TicketCache::Remember(const std::string& ticket, const std::string& playerId) {
  if (lifetime_ <= Clock::duration::zero()) return;
  std::lock_guard lock(mutex_);
  // Full means a flood of distinct tickets: start over rather than track ages, the entries come back on use.
  if (entries_.size() >= capacity_) entries_.clear();
  entries_[ticket] = {playerId, Clock::now() + lifetime_};
}

void TicketCache::Forget(const std::vector<std::string>& tickets) {
  std::lock_guard lock(mutex_);
  for (const std::string& ticket : tickets) entries_.erase(ticket);
}

}  // namespace sky::server
