#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/RedisPool.h"

namespace sky::server {

struct Account {
  std::string playerId;
  std::string sessionTicket;
  bool newlyCreated = false;
};

struct Standing {
  std::string playerId;
  std::string displayName;  // empty when the player never chose one
  std::int32_t position = 0;  // 0-based
  std::int32_t value = 0;
};

// Players, session tickets, display names and the statistics, kept in Redis:
//   skyloft:device:<device id>   the player id of a device
//   skyloft:player:<player id>   hash: device, name
//   skyloft:ticket:<ticket>      the player id a session ticket stands for (expires)
//   skyloft:board:<statistic>    sorted set of player ids by ranking score
// Every method throws StoreUnavailable when Redis cannot do the work.
class LeaderboardStore {
 public:
  explicit LeaderboardStore(RedisEndpoint endpoint) : pool_(std::move(endpoint)) {}

  // The device's player with a new session ticket; a new player when the device has none and creation is allowed,
  // else nothing.
  std::optional<Account> Login(const std::string& deviceId, bool createAccount);
  std::optional<std::string> PlayerOfTicket(const std::string& ticket);
  void SetDisplayName(const std::string& playerId, const std::string& name);
  // Keeps the player's highest value: a value at or below the kept one changes nothing.
  void SubmitStatistic(const std::string& playerId, const std::string& statistic, std::int32_t value);
  std::vector<Standing> Top(const std::string& statistic, std::int32_t start, std::int32_t count);
  // Up to `count` rows with the player's own row among them (centred where the board allows); empty when the
  // player has no value on this statistic.
  std::vector<Standing> AroundPlayer(const std::string& statistic, const std::string& playerId, std::int32_t count);

 private:
  std::vector<Standing> Range(RedisPool::Lease& redis, const std::string& statistic, std::int64_t start,
                              std::int64_t count);
  RedisPool pool_;
};

}  // namespace sky::server
