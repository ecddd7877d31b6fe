/*
 * Runs the leaderboard's calls as Lua scripts on Redis and turns the replies into accounts, yes/no
 * answers or rows. Calls that change data go through Write to the primary; top lists and the rows
 * around a player go through Read, which tries a replica first when there is one. A script that
 * refuses a call answers an empty list, so callers check the reply's size before they take
 * elements from it. The ticket and top list caches are updated only after Redis has answered.
 */
#include "server/LeaderboardStore.h"

#include <cmath>
#include <cstdlib>
#include <random>

#include "server/LeaderboardScripts.h"

namespace sky::server {
namespace {

constexpr const char* kSequenceKey = "skyloft:sequence";
constexpr const char* kNamesKey = "skyloft:names";
// Must equal the 4294967296 in the submit script, which packs a value and its arrival into one
// score.
constexpr double kTieRange = 4294967296.0;  // 2^32 arrival slots per value
constexpr std::size_t kTicketCacheEntries = 200'000;

std::string DeviceKey(const std::string& deviceId) { return "skyloft:device:" + deviceId; }
// The login script builds this same key itself, so the prefix must stay equal in both places.
std::string TicketKey(const std::string& ticket) { return "skyloft:ticket:" + ticket; }
std::string BoardKey(const std::string& statistic) { return "skyloft:board:" + statistic; }

// Each 32-bit draw gives eight digits, four bits apiece, so a 32-digit ticket takes four draws.
// The alphabet must hold 16 characters. With one entropy source per thread, callers need no lock.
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

// Undoes the submit script's packing: value 12 with arrival 5 is stored as 12 * 2^32 + 4294967290,
// and dividing by 2^32 and rounding down gives 12 again.
std::int32_t ValueOfRankingScore(const std::string& score) {
  return static_cast<std::int32_t>(std::floor(std::strtod(score.c_str(), nullptr) / kTieRange));
}

RedisEndpoint WithScripts(RedisEndpoint endpoint, RedisRole role) {
  endpoint.scripts = LeaderboardScripts();
  endpoint.role = role;
  return endpoint;
}

// The rows of a read script's reply: ids and scores in one list, the names beside them.
std::vector<Standing> RowsOf(const RedisReply& reply, std::int64_t start) {
  const auto idsAndScores = reply.element(1).texts();
  const auto names = reply.element(2).texts();
  std::vector<Standing> rows;
  // Ids and scores alternate, so i moves by two while names move by one: i = 4 is the third row,
  // with name 2 and position start + 2.
  for (std::size_t i = 0; i + 1 < idsAndScores.size(); i += 2) {
    Standing row;
    row.playerId = idsAndScores[i].value_or("");
    row.value = ValueOfRankingScore(idsAndScores[i + 1].value_or("0"));
    row.position = static_cast<std::int32_t>(start + static_cast<std::int64_t>(rows.size()));
    const std::size_t nameIndex = i / 2;
    row.displayName = nameIndex < names.size() ? names[nameIndex].value_or("") : "";
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

LeaderboardStore::LeaderboardStore(RedisEndpoint endpoint, StoreSettings settings)
    : settings_(settings),
      primary_(WithScripts(endpoint, RedisRole::Primary)),
      tickets_(settings.ticketCache, kTicketCacheEntries),
      topLists_(settings.topListCache) {
  // Without a replica pool replica_ stays null, and Read goes straight to the primary.
  if (settings.readFromReplica && !endpoint.sentinels.empty())
    replica_ = std::make_unique<RedisPool>(WithScripts(endpoint, RedisRole::Replica));
}

// The script, and when replicas must hold the write before it counts, WAIT in the same round trip. A write the
// replicas did not confirm in time is reported as unavailable: the client tries again, and since every write
// keeps a maximum or sets a value, doing it twice is harmless.
template <class Work>
auto LeaderboardStore::Write(Work&& command) {
  return primary_.With([&](RedisPool::Lease& redis) {
    std::vector<RedisCommand> commands = {command(*redis)};
    // WAIT counts the replicas that hold the writes of its own connection, so it has to follow the
    // script on the same lease.
    if (settings_.acknowledgeReplicas > 0)
      commands.push_back({"WAIT", std::to_string(settings_.acknowledgeReplicas),
                          std::to_string(settings_.replicaWait.count())});
    std::vector<RedisReply> replies = redis->RunPipeline(commands);
    // The second reply exists only when WAIT was sent, hence the setting is tested first. The
    // primary has already run the script by now; the throw only keeps the caller from reporting
    // success.
    if (settings_.acknowledgeReplicas > 0 && replies[1].integer() < settings_.acknowledgeReplicas)
      throw StoreUnavailable("the replicas did not confirm the write in time");
    return std::move(replies[0]);
  });
}

// A read runs on a replica when one is configured and reachable, else on the primary.
template <class Work>
auto LeaderboardStore::Read(Work&& command) {
  // The command may be built and run twice, once per pool, so it must not use up what it captures.
  // An unknown ticket costs both reads.
  if (replica_) {
    try {
      RedisReply reply = replica_->With([&](RedisPool::Lease& redis) { return redis->Run(command(*redis, true)); });
      // An empty reply is a ticket the replica does not hold yet: a login of a moment ago. The primary knows.
      if (reply.size() > 0) return reply;
    } catch (const StoreUnavailable&) {
    }
  }
  return primary_.With([&](RedisPool::Lease& redis) { return redis->Run(command(*redis, false)); });
}

std::optional<Account> LeaderboardStore::Login(const std::string& deviceId, bool createAccount) {
  Account account;
  account.sessionTicket = NewSessionTicket();
  // A new player id goes along with every login, but the script uses it only when the device has
  // no player and creation is allowed.
  const RedisReply reply = Write([&](RedisConnection& redis) {
    return redis.ScriptCall(kLoginScript, {DeviceKey(deviceId)},
                            {NewPlayerId(), account.sessionTicket, createAccount ? "1" : "0",
                             std::to_string(settings_.ticketLifetimeSeconds),
                             std::to_string(settings_.ticketsPerPlayer), deviceId});
  });
  if (reply.size() < 2) return std::nullopt;
  account.playerId = reply.element(0).text().value_or("");
  account.newlyCreated = reply.element(1).integer() == 1;
  std::vector<std::string> revoked;
  // Revoked tickets follow the first two elements. With 8 kept per player, a ninth login returns
  // three elements, the last being the oldest ticket, which must leave the cache too.
  for (std::size_t i = 2; i < reply.size(); ++i) revoked.push_back(reply.element(i).text().value_or(""));
  tickets_.Forget(revoked);
  tickets_.Remember(account.sessionTicket, account.playerId);
  return account;
}

std::optional<std::string> LeaderboardStore::PlayerOfTicket(const std::string& ticket) {
  if (auto cached = tickets_.Find(ticket)) return cached;
  auto player = primary_.With([&](RedisPool::Lease& redis) { return redis->Run({"GET", TicketKey(ticket)}).text(); });
  // Only known tickets are remembered; an unknown one is looked up in Redis each time.
  if (player) tickets_.Remember(ticket, *player);
  return player;
}

bool LeaderboardStore::SetDisplayName(const std::string& ticket, const std::string& name) {
  const RedisReply reply = Write([&](RedisConnection& redis) {
    return redis.ScriptCall(kRenameScript, {TicketKey(ticket), kNamesKey}, {name});
  });
  if (reply.size() < 1) return false;
  // A name can appear on any board, so no single statistic can be picked out here.
  topLists_.ChangedEverywhere();
  return true;
}

bool LeaderboardStore::Submit(const std::string& ticket,
                              const std::vector<std::pair<std::string, std::int32_t>>& values) {
  std::vector<std::string> args;
  for (const auto& [statistic, value] : values) {
    args.push_back(BoardKey(statistic));
    args.push_back(std::to_string(value));
  }
  const RedisReply reply = Write([&](RedisConnection& redis) {
    return redis.ScriptCall(kSubmitScript, {TicketKey(ticket), kSequenceKey}, args);
  });
  // False means an unknown ticket only; values that beat nothing still return true.
  if (reply.size() < 2) return false;
  tickets_.Remember(ticket, reply.element(0).text().value_or(""));
  const long long changedRank = reply.element(1).integer();
  // Rank 0 is the top and -1 means no board changed, which leaves the cached lists alone. The best
  // rank stands for all submitted statistics: new ranks 40 and 3 report 3 for both.
  if (changedRank >= 0)
    for (const auto& [statistic, value] : values) topLists_.Changed(statistic, changedRank);
  return true;
}

std::optional<std::vector<Standing>> LeaderboardStore::Top(const std::string& ticket, const std::string& statistic,
                                                           std::int32_t start, std::int32_t count) {
  // A cached list is served only to a ticket this process already knows; otherwise the script has
  // to check the ticket.
  if (tickets_.Find(ticket))
    if (auto cached = topLists_.Find(statistic, start, count)) return cached;
  // Taken before the read, so that a change arriving while Redis answers is not missed when the
  // rows are remembered.
  const std::uint64_t generation = topLists_.Generation(statistic);
  const RedisReply reply = Read([&](RedisConnection& redis, bool onReplica) {
    return redis.ScriptCall(kTopScript, {TicketKey(ticket), BoardKey(statistic), kNamesKey},
                            {std::to_string(start), std::to_string(start + count - 1)}, onReplica);
  });
  if (reply.size() < 3) return std::nullopt;
  tickets_.Remember(ticket, reply.element(0).text().value_or(""));
  std::vector<Standing> rows = RowsOf(reply, start);
  topLists_.Remember(statistic, start, count, generation, rows);
  return rows;
}

std::optional<std::vector<Standing>> LeaderboardStore::AroundPlayer(const std::string& ticket,
                                                                    const std::string& statistic, std::int32_t count) {
  const RedisReply reply = Read([&](RedisConnection& redis, bool onReplica) {
    return redis.ScriptCall(kAroundScript, {TicketKey(ticket), BoardKey(statistic), kNamesKey},
                            {std::to_string(count)}, onReplica);
  });
  if (reply.size() < 4) return std::nullopt;
  tickets_.Remember(ticket, reply.element(0).text().value_or(""));
  // The script picks the first position: rank 10 with count 5 starts at 8, rank 1 starts at 0. A
  // player without a value gets an empty list, not nullopt.
  return RowsOf(reply, reply.element(3).integer());
}

bool LeaderboardStore::Ping() {
  try {
    return primary_.With([](RedisPool::Lease& redis) { return redis->Run({"PING"}).isStatus("PONG"); });
  } catch (const StoreUnavailable&) {
    return false;
  }
}

}  // namespace sky::server
