#pragma once
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace sky::server {

// Which player a session ticket stands for, remembered by this process for a short while so that reads served
// from the top-list cache need no Redis call at all. Writes never rely on it: their scripts resolve the ticket in
// Redis. A ticket revoked by another process may thus still read public rows here until its entry expires.
class TicketCache {
 public:
  using Clock = std::chrono::steady_clock;
  TicketCache(Clock::duration lifetime, std::size_t capacity) : lifetime_(lifetime), capacity_(capacity) {}

  std::optional<std::string> Find(const std::string& ticket);
  void Remember(const std::string& ticket, const std::string& playerId);
  void Forget(const std::vector<std::string>& tickets);

 private:
  struct Entry {
    std::string playerId;
    Clock::time_point expires;
  };
  Clock::duration lifetime_;
  std::size_t capacity_;
  std::mutex mutex_;
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace sky::server
