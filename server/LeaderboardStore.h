#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "server/RedisPool.h"
#include "server/Standing.h"
#include "server/TicketCache.h"
#include "server/TopListCache.h"

namespace sky::server {

struct Account {
  std::string playerId;
  std::string sessionTicket;
  bool newlyCreated = false;
};

// How the store uses Redis beyond where it is.
struct StoreSettings {
  int ticketsPerPlayer = 8;                      // a login past these revokes the player's oldest ticket
  int ticketLifetimeSeconds = 30 * 24 * 3600;    // a ticket outlives any session of play
  int acknowledgeReplicas = 0;                   // writes wait until this many replicas hold them
  std::chrono::milliseconds replicaWait{1000};   // how long a write waits for them before it is refused
  bool readFromReplica = false;                  // top lists from a replica (Sentinel only)
  std::chrono::milliseconds topListCache{250};
  std::chrono::milliseconds ticketCache{10000};
};

// Players, session tickets, display names and the statistics, kept in Redis:
//   skyloft:device:<device id>   the player id of a device
//   skyloft:player:<player id>   hash: device, name
//   skyloft:names                hash: player id -> display name (the rows' names in one read)
//   skyloft:ticket:<ticket>      the player id a session ticket stands for (expires)
//   skyloft:tickets:<player id>  the player's live tickets, newest first
//   skyloft:board:<statistic>    sorted set of player ids by ranking score
// Each call is one Redis round trip (a script; with replicas to wait for, the script and WAIT sent together).
// The calls that take a ticket answer nothing (nullopt, false) when Redis does not know it. Every method throws
// StoreUnavailable when Redis cannot do the work.
class LeaderboardStore {
 public:
  LeaderboardStore(RedisEndpoint endpoint, StoreSettings settings = {});

  // The device's player with a new session ticket; a new player when the device has none and creation is allowed,
  // else nothing.
  std::optional<Account> Login(const std::string& deviceId, bool createAccount);
  std::optional<std::string> PlayerOfTicket(const std::string& ticket);
  bool SetDisplayName(const std::string& ticket, const std::string& name);
  // Keeps the player's highest value per statistic: a value at or below the kept one changes nothing.
  bool Submit(const std::string& ticket, const std::vector<std::pair<std::string, std::int32_t>>& values);
  std::optional<std::vector<Standing>> Top(const std::string& ticket, const std::string& statistic, std::int32_t start,
                                           std::int32_t count);
  // Up to `count` rows with the player's own row among them (centred where the board allows); no rows when the
  // player has no value on this statistic.
  std::optional<std::vector<Standing>> AroundPlayer(const std::string& ticket, const std::string& statistic,
                                                    std::int32_t count);
  // Whether the primary answers now.
  bool Ping();

 private:
  template <class Work>
  auto Write(Work&& work);
  template <class Work>
  auto Read(Work&& work);

  StoreSettings settings_;
  RedisPool primary_;
  std::unique_ptr<RedisPool> replica_;
  TicketCache tickets_;
  TopListCache topLists_;
};

}  // namespace sky::server
