/*
 * Keeps accounts with their best values in memory, ranks them on request and converts the whole to
 * and from JSON text. Login creates accounts, and UpdateStatistic stamps each stored value from
 * the rising counter nextStamp_. Ranking sorts by value and then by stamp, and both Top and Around
 * build their rows from it. The two counters are saved with the accounts, so new ids and stamps
 * carry on after a reload. FromText checks each part by itself and reports what it drops, so one
 * bad entry does not cost the rest.
 */
#include "platform/sdk/LeaderboardStandings.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "platform/json/Json.h"
#include "platform/text/NameCleaning.h"
#include "platform/text/Utf8.h"

namespace sky::leaderboard {

const LeaderboardStandings::Account* LeaderboardStandings::Login(const std::string& deviceId, bool createAccount,
                                                                   bool& newlyCreated) {
  newlyCreated = false;
  // A known device gets its account whatever createAccount says; the flag matters only when the
  // search finds nothing.
  for (const Account& a : accounts_)
    if (a.deviceId == deviceId) return &a;
  if (!createAccount || deviceId.empty()) return nullptr;
  newlyCreated = true;
  // Adding an account may move the vector's storage, so Account pointers handed out earlier must
  // not be used after this.
  Account& made = accounts_.emplace_back();
  made.PlayFabId = NewId();
  made.deviceId = deviceId;
  return &made;
}

// Sixteen upper-case hex digits, as the service's ids read; spread from a counter so ids never repeat.
std::string LeaderboardStandings::NewId() {
  for (;;) {
    // Each mixing step can be undone in 64 bits, so different counter values give different ids.
    // The counter is raised after use and therefore holds the next unused number.
    std::uint64_t z = (nextId_++) * 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Sixteen digits and the terminating zero; the format pads short values with leading zeros.
    char id[17];
    std::snprintf(id, sizeof id, "%016llX", static_cast<unsigned long long>(z));
    // Guards against ids loaded from text whose nextId could not be read: the counter then starts
    // at 1 again and would produce ids already in use.
    if (!Find(id)) return id;
  }
}

const LeaderboardStandings::Account* LeaderboardStandings::Find(const std::string& playFabId) const {
  for (const Account& a : accounts_)
    if (a.PlayFabId == playFabId) return &a;
  return nullptr;
}

LeaderboardStandings::Account* LeaderboardStandings::FindMutable(const std::string& playFabId) {
  // The cast is allowed because this method is not const, so the accounts themselves are not const
  // either.
  return const_cast<Account*>(Find(playFabId));
}

// A name that cleaning would alter is refused, not silently changed. Length counts UTF-16 units: a
// character outside the basic plane takes two, so twelve of them (24) fit and thirteen (26) do
// not.
bool LeaderboardStandings::IsAcceptableDisplayName(std::string_view name) {
  return text::HasVisibleCharacter(name) && text::Utf16Length(name) <= kMaxDisplayNameUnits &&
         text::CleanDisplayName(name) == name;
}

// Names are not compared between accounts, so two players may carry the same one.
bool LeaderboardStandings::SetDisplayName(const std::string& playFabId, const std::string& name) {
  Account* account = FindMutable(playFabId);
  if (!account || !IsAcceptableDisplayName(name)) return false;
  account->DisplayName = name;
  return true;
}

bool LeaderboardStandings::UpdateStatistic(const std::string& playFabId, const std::string& statistic,
                                           std::int32_t value) {
  Account* account = FindMutable(playFabId);
  if (!account || statistic.empty()) return false;
  auto held = account->statistics.find(statistic);
  // Only a strictly higher value replaces the held one. With 500 held at stamp 3, another 500
  // changes nothing and keeps its rank among equals, while 600 is stored with a new stamp. A first
  // value is stored even if zero or negative. The result is true in all these cases.
  if (held == account->statistics.end() || held->second.value < value)
    account->statistics[statistic] = {value, nextStamp_++};
  return true;
}

// The rows point into accounts_, so they must be used up before an account is added.
std::vector<LeaderboardStandings::Ranked> LeaderboardStandings::Ranking(const std::string& statistic) const {
  std::vector<Ranked> rows;
  for (const Account& a : accounts_)
    if (auto it = a.statistics.find(statistic); it != a.statistics.end()) rows.push_back({&a, it->second});
  // Values 500 at stamp 4, 700 at stamp 9 and 500 at stamp 2 come out as 700, then 500 at stamp 2,
  // then 500 at stamp 4. Should loaded text give two rows the same value and stamp, they stay in
  // account order.
  std::stable_sort(rows.begin(), rows.end(), [](const Ranked& x, const Ranked& y) {
    if (x.score.value != y.score.value) return x.score.value > y.score.value;
    return x.score.reachedAt < y.score.reachedAt;
  });
  return rows;
}

PlayerLeaderboardEntry LeaderboardStandings::EntryOf(const Ranked& row, std::int32_t position) {
  PlayerLeaderboardEntry e;
  e.DisplayName = row.account->DisplayName;
  e.PlayFabId = row.account->PlayFabId;
  e.Position = position;
  e.StatValue = row.score.value;
  e.Profile.PlayerId = row.account->PlayFabId;
  e.Profile.DisplayName = row.account->DisplayName;
  return e;
}

std::vector<PlayerLeaderboardEntry> LeaderboardStandings::Top(const std::string& statistic, std::int32_t start,
                                                              std::int32_t count) const {
  const std::vector<Ranked> rows = Ranking(statistic);
  std::vector<PlayerLeaderboardEntry> out;
  // A negative start counts as 0 and a negative count as none. Start 2 and count 3 on a board of
  // four rows give positions 2 and 3; positions start at zero.
  const std::size_t from = static_cast<std::size_t>(std::max(0, start));
  for (std::size_t i = from; i < rows.size() && out.size() < static_cast<std::size_t>(std::max(0, count)); ++i)
    out.push_back(EntryOf(rows[i], static_cast<std::int32_t>(i)));
  return out;
}

std::vector<PlayerLeaderboardEntry> LeaderboardStandings::Around(const std::string& playFabId,
                                                                 const std::string& statistic,
                                                                 std::int32_t count) const {
  const std::vector<Ranked> rows = Ranking(statistic);
  const auto own = std::find_if(rows.begin(), rows.end(),
                                [&](const Ranked& r) { return r.account->PlayFabId == playFabId; });
  if (own == rows.end() || count <= 0) return {};
  const std::int64_t size = static_cast<std::int64_t>(rows.size());
  const std::int64_t wanted = std::min<std::int64_t>(count, size);
  // Puts (wanted - 1) / 2 rows above the player, then shifts the window to stay on the board. With
  // ten rows and count 5, index 6 gives rows 4 to 8, and index 9 would start at 7 but is pulled
  // back to 5. An even count has its extra row below the player. As wanted is at most size, the
  // clamp's bounds are in order.
  std::int64_t from = (own - rows.begin()) - (wanted - 1) / 2;
  from = std::clamp<std::int64_t>(from, 0, size - wanted);
  // Top ranks again, but nothing has changed in between, so the indexes still fit.
  return Top(statistic, static_cast<std::int32_t>(from), static_cast<std::int32_t>(wanted));
}

std::string LeaderboardStandings::ToText() const {
  Json::Value accounts = Json::Value::array();
  for (const Account& a : accounts_) {
    Json::Value statistics = Json::Value::object();
    for (const auto& [name, score] : a.statistics)
      statistics[name] = {{"value", score.value}, {"reachedAt", score.reachedAt}};
    accounts.push_back({{"PlayFabId", a.PlayFabId},
                        {"deviceId", a.deviceId},
                        {"DisplayName", a.DisplayName},
                        {"statistics", std::move(statistics)}});
  }
  return Json::DumpCompact({{"nextId", nextId_}, {"nextStamp", nextStamp_}, {"accounts", std::move(accounts)}});
}

namespace {

bool ReadStandingsCounter(const Json::Value& root, const char* name, std::uint64_t& into) {
  auto it = root.find(name);
  if (it == root.end() || !it->is_number_unsigned()) return false;
  // The maximum keeps the starting value of 1 as the floor, so a stored 0 has no effect.
  into = std::max<std::uint64_t>(into, it->get<std::uint64_t>());
  return true;
}

bool IsTextMember(const Json::Value& object, const char* name) {
  auto it = object.find(name);
  return it != object.end() && it->is_string();
}

bool ReadStatisticValue(const Json::Value& v, LeaderboardStandings::StatisticValue& into) {
  if (!v.is_object() || !v.contains("value") || !v.contains("reachedAt")) return false;
  const Json::Value& value = v["value"];
  const Json::Value& at = v["reachedAt"];
  if (!value.is_number_integer() || !at.is_number_unsigned()) return false;
  // Read as 64 bits first so that a number such as 3000000000 is refused instead of wrapping into
  // 32 bits.
  const std::int64_t n = value.get<std::int64_t>();
  if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max()) return false;
  into = {static_cast<std::int32_t>(n), at.get<std::uint64_t>()};
  return true;
}

}  // namespace

Loaded<LeaderboardStandings> LeaderboardStandings::FromText(std::string_view text, const std::string& file) {
  Loaded<LeaderboardStandings> out;
  const Json::ParseResult parsed = Json::Parse(text);
  if (!parsed.value || !parsed.value->is_object()) {
    out.Problem(file, "", parsed.value ? "not a JSON object" : parsed.error);
    return out;
  }
  const Json::Value& root = *parsed.value;
  LeaderboardStandings& s = out.value;
  // An unreadable counter is reported but does not stop the load; it keeps its starting value.
  if (!ReadStandingsCounter(root, "nextId", s.nextId_)) out.Problem(file, "nextId", "not a whole number");
  if (!ReadStandingsCounter(root, "nextStamp", s.nextStamp_)) out.Problem(file, "nextStamp", "not a whole number");
  auto accounts = root.find("accounts");
  if (accounts == root.end() || !accounts->is_array()) {
    out.Problem(file, "accounts", "not a list of accounts");
    return out;
  }
  for (std::size_t i = 0; i < accounts->size(); ++i) {
    const Json::Value& a = (*accounts)[i];
    const std::string entry = "accounts[" + std::to_string(i) + "]";
    if (!a.is_object() || !IsTextMember(a, "PlayFabId") || !IsTextMember(a, "deviceId") || !IsTextMember(a, "DisplayName") ||
        !a.contains("statistics") || !a["statistics"].is_object()) {
      out.Problem(file, entry, "not an account");
      continue;
    }
    Account account{a["PlayFabId"].get<std::string>(), a["deviceId"].get<std::string>(),
                    a["DisplayName"].get<std::string>(), {}};
    // Find sees only the accounts accepted so far, so the first of two entries with the same id
    // wins.
    if (account.PlayFabId.empty() || s.Find(account.PlayFabId)) {
      out.Problem(file, entry, "no id, or an id used twice");
      continue;
    }
    // An empty name is accepted, as a new account has none until one is set. A bad name is cleared
    // and the account kept with its values.
    if (!account.DisplayName.empty() && !IsAcceptableDisplayName(account.DisplayName)) {
      out.Problem(file, entry + ".DisplayName", "not an acceptable display name");
      account.DisplayName.clear();
    }
    for (auto it = a["statistics"].begin(); it != a["statistics"].end(); ++it) {
      StatisticValue score;
      if (!ReadStatisticValue(it.value(), score)) {
        out.Problem(file, entry + ".statistics." + it.key(), "not a value and when it was reached");
        continue;
      }
      account.statistics[it.key()] = score;
      // Keeps the next stamp above those loaded: with nextStamp 5 in the text and a value reached
      // at 9, it becomes 10. Otherwise a new value could rank ahead of an equal one reached
      // earlier.
      s.nextStamp_ = std::max(s.nextStamp_, score.reachedAt + 1);
    }
    s.accounts_.push_back(std::move(account));
  }
  return out;
}

}  // namespace sky::leaderboard
