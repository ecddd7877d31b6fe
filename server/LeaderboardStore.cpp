/*
 * Turns logins, display names and submitted values into Redis commands, and reads ranked rows back
 * out. Each public call borrows a connection through pool_.With, which may run the whole lambda a
 * second time when a reused connection fails, so every lambda here has to tolerate being repeated.
 * A login leads from device id to player id to a fresh ticket, and the ticket later leads back to
 * the player id. Submissions pack value and arrival order into one sorted-set score, which Range
 * unpacks again while it attaches the display names.
 */
#include "server/LeaderboardStore.h"

#include <cmath>
#include <cstdlib>
#include <random>

namespace sky::server {
namespace {

// One counter serves every statistic. If it were reset, later submissions would get small arrival
// numbers and rank ahead of earlier ones with the same value.
constexpr const char* kSequenceKey = "skyloft:sequence";
constexpr const char* kTicketLifetimeSeconds = "2592000";  // 30 days: a ticket outlives any session of play
constexpr double kTieRange = 4294967296.0;                   // 2^32 arrival slots per value

std::string DeviceKey(const std::string& deviceId) { return "skyloft:device:" + deviceId; }
std::string PlayerKey(const std::string& playerId) { return "skyloft:player:" + playerId; }
std::string TicketKey(const std::string& ticket) { return "skyloft:ticket:" + ticket; }
std::string BoardKey(const std::string& statistic) { return "skyloft:board:" + statistic; }

// Spends each 32-bit draw four bits at a time, so 16 digits take two draws and 32 digits take
// four. The alphabet must hold at least 16 characters, because the index runs from 0 to 15.
std::string RandomHex(std::size_t digits, const char* alphabet) {
  thread_local std::random_device entropy;
  std::string text;
  while (text.size() < digits) {
    std::uint32_t bits = entropy();
    for (int i = 0; i < 8 && text.size() < digits; ++i, bits >>= 4) text.push_back(alphabet[bits & 0xF]);
  }
  return text;
}

std::string NewPlayerId() { return RandomHex(16, "0123456789ABCDEF"); }
std::string NewSessionTicket() { return RandomHex(32, "0123456789abcdef"); }

// The ranking score orders by value, and among equal values by who reached it first: the arrival number counts
// down inside the value's slot. Values are capped far below 2^21, so the score stays an exact integer in a double,
// and a sorted-set update that only accepts a greater score keeps each player's highest value and first arrival.
std::string RankingScore(std::int32_t value, long long arrival) {
  // The remainder keeps the arrival inside its slot, so it cannot spill into the value. Value 8
  // with arrival 3 scores 38654705660 and with arrival 5 scores 38654705658, so the earlier one
  // ranks higher. The value must not be negative, since it is multiplied as an unsigned number.
  const auto slot = static_cast<unsigned long long>(arrival) % 4294967296ULL;
  const unsigned long long score = static_cast<unsigned long long>(value) * 4294967296ULL + (4294967295ULL - slot);
  return std::to_string(score);
}

std::int32_t ValueOfRankingScore(const std::string& score) {
  // Flooring drops the arrival part: 38654705660 divided by 2^32 is just under 9, which gives back
  // value 8.
  return static_cast<std::int32_t>(std::floor(std::strtod(score.c_str(), nullptr) / kTieRange));
}

std::optional<std::string> ExistingPlayer(RedisPool::Lease& redis, const std::string& deviceId) {
  return redis->Run({"GET", DeviceKey(deviceId)}).text();
}

// A new player for the device, unless another login of the same device made one first: then that one.
std::pair<std::string, bool> CreatePlayer(RedisPool::Lease& redis, const std::string& deviceId) {
  const std::string playerId = NewPlayerId();
  // NX makes the claim atomic: of two first logins racing for one device, one gets OK and the
  // other gets nil and reads the winner's id below. The player hash is written only after a won
  // claim, so a losing id leaves nothing behind.
  if (redis->Run({"SET", DeviceKey(deviceId), playerId, "NX"}).isStatus("OK")) {
    redis->Run({"HSET", PlayerKey(playerId), "device", deviceId});
    return {playerId, true};
  }
  if (auto existing = ExistingPlayer(redis, deviceId)) return {*existing, false};
  throw StoreUnavailable("device entry vanished during login");
}

}  // namespace

std::optional<Account> LeaderboardStore::Login(const std::string& deviceId, bool createAccount) {
  return pool_.With([&](RedisPool::Lease& redis) -> std::optional<Account> {
    Account account;
    if (auto existing = ExistingPlayer(redis, deviceId)) {
      account.playerId = *existing;
    } else {
      // Nothing has been written yet, so a refused login leaves no trace in Redis.
      if (!createAccount) return std::nullopt;
      std::tie(account.playerId, account.newlyCreated) = CreatePlayer(redis, deviceId);
    }
    account.sessionTicket = NewSessionTicket();
    // The expiry travels in the same command as the ticket, so a ticket cannot be left without
    // one. Earlier tickets of the player stay valid until their own expiry.
    redis->Run({"SET", TicketKey(account.sessionTicket), account.playerId, "EX", kTicketLifetimeSeconds});
    return account;
  });
}

std::optional<std::string> LeaderboardStore::PlayerOfTicket(const std::string& ticket) {
  return pool_.With([&](RedisPool::Lease& redis) { return redis->Run({"GET", TicketKey(ticket)}).text(); });
}

void LeaderboardStore::SetDisplayName(const std::string& playerId, const std::string& name) {
  pool_.With([&](RedisPool::Lease& redis) { redis->Run({"HSET", PlayerKey(playerId), "name", name}); });
}

void LeaderboardStore::SubmitStatistic(const std::string& playerId, const std::string& statistic, std::int32_t value) {
  pool_.With([&](RedisPool::Lease& redis) {
    // A number is used up even when the update below changes nothing, or when the work is
    // repeated. Gaps do no harm, as only the order of arrivals counts.
    const long long arrival = redis->Run({"INCR", kSequenceKey}).integer();
    // GT still adds a player who is not on the board yet. Sending the same value again yields a
    // lower score because its arrival is later, so the player keeps the earlier place.
    redis->Run({"ZADD", BoardKey(statistic), "GT", RankingScore(value, arrival), playerId});
  });
}

std::vector<Standing> LeaderboardStore::Range(RedisPool::Lease& redis, const std::string& statistic,
                                              std::int64_t start, std::int64_t count) {
  // The end index is inclusive: start 10 and count 5 read ranks 10 to 14. The count must be at
  // least 1, because Redis takes an end of -1 as the last member.
  const auto idsAndScores = redis->Run({"ZREVRANGE", BoardKey(statistic), std::to_string(start),
                                        std::to_string(start + count - 1), "WITHSCORES"})
                                .texts();
  std::vector<Standing> rows;
  std::vector<RedisCommand> nameLookups;
  // The reply is flat, with each member followed by its score, hence the step of two.
  for (std::size_t i = 0; i + 1 < idsAndScores.size(); i += 2) {
    Standing row;
    row.playerId = idsAndScores[i].value_or("");
    row.value = ValueOfRankingScore(idsAndScores[i + 1].value_or("0"));
    row.position = static_cast<std::int32_t>(start + static_cast<std::int64_t>(rows.size()));
    nameLookups.push_back({"HGET", PlayerKey(row.playerId), "name"});
    rows.push_back(std::move(row));
  }
  if (rows.empty()) return rows;
  // Replies come back in the order of the commands, so name i belongs to row i.
  const std::vector<RedisReply> names = redis->RunPipeline(nameLookups);
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i].displayName = names[i].text().value_or("");
  return rows;
}

std::vector<Standing> LeaderboardStore::Top(const std::string& statistic, std::int32_t start, std::int32_t count) {
  return pool_.With([&](RedisPool::Lease& redis) { return Range(redis, statistic, start, count); });
}

std::vector<Standing> LeaderboardStore::AroundPlayer(const std::string& statistic, const std::string& playerId,
                                                     std::int32_t count) {
  return pool_.With([&](RedisPool::Lease& redis) {
    const RedisReply rank = redis->Run({"ZREVRANK", BoardKey(statistic), playerId});
    if (rank.isNil()) return std::vector<Standing>{};
    // Rank 10 with count 5 starts at 8 and covers ranks 8 to 12; rank 1 would start at -1, which
    // Redis counts from the end, so it is raised to 0. An even count puts the spare row below the
    // player. Near the bottom of the board the result is simply shorter.
    const std::int64_t start = std::max<std::int64_t>(0, rank.integer() - (count - 1) / 2);
    return Range(redis, statistic, start, count);
  });
}

}  // namespace sky::server
