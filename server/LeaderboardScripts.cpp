#include "server/LeaderboardScripts.h"

namespace sky::server {
namespace {

// KEYS: device entry. ARGV: new player id, new ticket, create (1/0), ticket lifetime (s), tickets kept per player,
// device id. Returns {player id, 1 when created, revoked tickets...}, or an empty list when there is no player and
// none may be made. A player keeps only its newest tickets: each login past the limit revokes the oldest.
constexpr const char* kLogin = R"lua(
local player = redis.call('GET', KEYS[1])
local created = 0
if not player then
  if ARGV[3] ~= '1' then return {} end
  player = ARGV[1]
  redis.call('SET', KEYS[1], player)
  redis.call('HSET', 'skyloft:player:' .. player, 'device', ARGV[6])
  created = 1
end
redis.call('SET', 'skyloft:ticket:' .. ARGV[2], player, 'EX', ARGV[4])
local tickets = 'skyloft:tickets:' .. player
redis.call('LPUSH', tickets, ARGV[2])
local keep = tonumber(ARGV[5])
local reply = {player, created}
for _, old in ipairs(redis.call('LRANGE', tickets, keep, -1)) do
  redis.call('DEL', 'skyloft:ticket:' .. old)
  reply[#reply + 1] = old
end
redis.call('LTRIM', tickets, 0, keep - 1)
redis.call('EXPIRE', tickets, ARGV[4])
return reply
)lua";

// The ranking score orders by value, and among equal values by who reached it first: the arrival number counts
// down inside the value's slot of 2^32. Values stay far below 2^21, so the score is an exact integer in a double.
// Only a value above the kept one is written; an equal or lower one changes nothing and costs no disk write.
// KEYS: ticket, arrival counter. ARGV: board key, value, board key, value... Returns {player id, best rank on the
// boards changed (-1 when none changed)}, or an empty list for an unknown ticket.
constexpr const char* kSubmit = R"lua(
local player = redis.call('GET', KEYS[1])
if not player then return {} end
local changedRank = -1
for i = 1, #ARGV, 2 do
  local board, value = ARGV[i], tonumber(ARGV[i + 1])
  local kept = redis.call('ZSCORE', board, player)
  if not kept or math.floor(tonumber(kept) / 4294967296) < value then
    local arrival = redis.call('INCR', KEYS[2]) % 4294967296
    redis.call('ZADD', board, string.format('%.0f', value * 4294967296 + (4294967295 - arrival)), player)
    local rank = redis.call('ZREVRANK', board, player)
    if changedRank < 0 or rank < changedRank then changedRank = rank end
  end
end
return {player, changedRank}
)lua";

// KEYS: ticket, names. ARGV: the cleaned name. Returns {player id}, or an empty list for an unknown ticket.
constexpr const char* kRename = R"lua(
local player = redis.call('GET', KEYS[1])
if not player then return {} end
redis.call('HSET', 'skyloft:player:' .. player, 'name', ARGV[1])
redis.call('HSET', KEYS[2], player, ARGV[1])
return {player}
)lua";

// Shared by the two reads: the rows of a range with the names in one HMGET (players named before the names hash
// existed have theirs in their own hash only).
constexpr const char* kRowsFunction = R"lua(
local function rowsWithNames(board, names, start, stop)
  local rows = redis.call('ZREVRANGE', board, start, stop, 'WITHSCORES')
  local ids = {}
  for i = 1, #rows, 2 do ids[#ids + 1] = rows[i] end
  local shown = {}
  if #ids > 0 then shown = redis.call('HMGET', names, unpack(ids)) end
  for i = 1, #ids do
    if not shown[i] then shown[i] = redis.call('HGET', 'skyloft:player:' .. ids[i], 'name') end
  end
  return rows, shown
end
)lua";

// KEYS: ticket, board, names. ARGV: first and last position. Returns {player id, ids and scores, names}.
constexpr const char* kTop = R"lua(
local player = redis.call('GET', KEYS[1])
if not player then return {} end
local rows, shown = rowsWithNames(KEYS[2], KEYS[3], ARGV[1], ARGV[2])
return {player, rows, shown}
)lua";

// KEYS: ticket, board, names. ARGV: row count. Returns {player id, ids and scores, names, first position}; no rows
// when the player has no value on the board.
constexpr const char* kAround = R"lua(
local player = redis.call('GET', KEYS[1])
if not player then return {} end
local rank = redis.call('ZREVRANK', KEYS[2], player)
if not rank then return {player, {}, {}, 0} end
local count = tonumber(ARGV[1])
local start = math.max(0, rank - math.floor((count - 1) / 2))
local rows, shown = rowsWithNames(KEYS[2], KEYS[3], start, start + count - 1)
return {player, rows, shown, start}
)lua";

}  // namespace

const std::vector<std::string>& LeaderboardScripts() {
  static const std::vector<std::string> scripts = {kLogin, kSubmit, kRename, std::string(kRowsFunction) + kTop,
                                                   std::string(kRowsFunction) + kAround};
  return scripts;
}

}  // namespace sky::server
