#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/Loaded.h"
#include "platform/sdk/LeaderboardService.h"

namespace sky::leaderboard {

// What the leaderboard service keeps: accounts by device id, their display names and, per statistic, each player's
// highest value. Rows are ranked by value, highest first; equal values keep the order in which the players first
// reached them. Reads and writes text only; the stand-in moves it to and from its file.
class LeaderboardStandings {
 public:
  static constexpr std::size_t kMaxDisplayNameUnits = 25;  // 16-bit text units, as the service counts

  struct StatisticValue {
    std::int32_t value = 0;
    std::uint64_t reachedAt = 0;  // when the value was reached: equal values rank in this order
  };
  struct Account {
    std::string PlayFabId;
    std::string deviceId;
    std::string DisplayName;
    std::map<std::string, StatisticValue> statistics;
  };

  // The account of the device; made (with a new id) when asked to and there is none. Null when there is none.
  const Account* Login(const std::string& deviceId, bool createAccount, bool& newlyCreated);
  const Account* Find(const std::string& playFabId) const;

  // A display name is refused when it is empty, longer than kMaxDisplayNameUnits or holds a character a display name
  // may not hold (see CleanDisplayName). Returns false when refused or when there is no such account.
  bool SetDisplayName(const std::string& playFabId, const std::string& name);
  static bool IsAcceptableDisplayName(std::string_view name);
  // Keeps the higher of the held and the given value.
  bool UpdateStatistic(const std::string& playFabId, const std::string& statistic, std::int32_t value);

  std::vector<PlayerLeaderboardEntry> Top(const std::string& statistic, std::int32_t start, std::int32_t count) const;
  // `count` rows with the player's as near the middle as the board allows; empty when the player has no value.
  std::vector<PlayerLeaderboardEntry> Around(const std::string& playFabId, const std::string& statistic,
                                             std::int32_t count) const;

  const std::vector<Account>& accounts() const { return accounts_; }

  std::string ToText() const;
  // Damaged text yields the standings read before the damage and its problems.
  static Loaded<LeaderboardStandings> FromText(std::string_view text, const std::string& file);

 private:
  struct Ranked {
    const Account* account;
    StatisticValue score;
  };
  std::vector<Ranked> Ranking(const std::string& statistic) const;
  static PlayerLeaderboardEntry EntryOf(const Ranked& row, std::int32_t position);
  Account* FindMutable(const std::string& playFabId);
  std::string NewId();

  std::vector<Account> accounts_;
  std::uint64_t nextStamp_ = 1;
  std::uint64_t nextId_ = 1;
};

}  // namespace sky::leaderboard
