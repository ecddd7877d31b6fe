/*
 * Reads the leaderboard identifiers and the title id from JSON text and serves them by constant
 * name. One table ties each constant to its field, and Read, All, IdOf and IsConstant walk that
 * same table, so they agree on what counts as a leaderboard. Read collects problems without
 * logging them; Get logs them and caches the result, while CheckLeaderboardSettings returns them
 * to its caller.
 */
#include "services/GamesServiceIds.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>

#include "platform/core/Engine.h"
#include "platform/files/DataChecks.h"
#include "platform/json/Json.h"
#include "platform/text/Utf8.h"

namespace sky {
namespace {

struct LeaderboardMember {
  const char* constant;
  std::string GamesServiceIds::*field;
};

// A new leaderboard needs both a field and a row here: without the row, Read reports its key as
// unknown and the field stays empty. The row order is also the order of All.
constexpr LeaderboardMember kLeaderboardMembers[] = {
    {"leaderboard_ostankino_tower", &GamesServiceIds::leaderboard_ostankino_tower},
    {"leaderboard_aurora", &GamesServiceIds::leaderboard_aurora},
    {"leaderboard_great_britain", &GamesServiceIds::leaderboard_great_britain},
    {"leaderboard_mercury_city_tower", &GamesServiceIds::leaderboard_mercury_city_tower},
    {"leaderboard_london_eye", &GamesServiceIds::leaderboard_london_eye},
    {"leaderboard_buckingham_palace", &GamesServiceIds::leaderboard_buckingham_palace},
    {"leaderboard_russia", &GamesServiceIds::leaderboard_russia},
    {"leaderboard_moscow_state_university", &GamesServiceIds::leaderboard_moscow_state_university},
    {"leaderboard_spasskaya_tower", &GamesServiceIds::leaderboard_spasskaya_tower},
    {"leaderboard_peterpavels_fortress", &GamesServiceIds::leaderboard_peterpavels_fortress},
    {"leaderboard_big_ben", &GamesServiceIds::leaderboard_big_ben},
    {"leaderboard_the_shard", &GamesServiceIds::leaderboard_the_shard},
    {"leaderboard_hotel_russia", &GamesServiceIds::leaderboard_hotel_russia},
    {"leaderboard_the_tsar_bell", &GamesServiceIds::leaderboard_the_tsar_bell},
    {"leaderboard_tower_bridge", &GamesServiceIds::leaderboard_tower_bridge},
    {"leaderboard_mausoleum", &GamesServiceIds::leaderboard_mausoleum},
    {"leaderboard_stonehenge", &GamesServiceIds::leaderboard_stonehenge},
    {"leaderboard_madame_tussauds", &GamesServiceIds::leaderboard_madame_tussauds},
};

// The unsigned char parameter matters: isalnum is undefined for the negative values a plain char
// can hold.
bool IsLeaderboardId(const std::string& id) {
  return id.size() == 18 && std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c); });
}

// Lower-case hex is refused: "1A2B" passes, "1a2b" does not, nor does "1A2" with only three
// characters.
bool IsTitleId(const std::string& id) {
  return id.size() >= 4 && id.size() <= 8 &&
         std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isdigit(c) || (c >= 'A' && c <= 'F'); });
}

}  // namespace

// The id pointers lead into this object's own fields, so the list must not be used after the
// object is gone.
std::vector<GamesServiceIds::Named> GamesServiceIds::All() const {
  std::vector<Named> all;
  for (const LeaderboardMember& m : kLeaderboardMembers) all.push_back({m.constant, &(this->*m.field)});
  return all;
}

std::string GamesServiceIds::IdOf(std::string_view constant) const {
  for (const LeaderboardMember& m : kLeaderboardMembers)
    if (constant == m.constant) return this->*m.field;
  return {};
}

bool GamesServiceIds::IsConstant(std::string_view constant) {
  return std::any_of(std::begin(kLeaderboardMembers), std::end(kLeaderboardMembers),
                     [constant](const LeaderboardMember& m) { return constant == m.constant; });
}

// Carries on after a bad member, so one pass can name several problems; only text that is not a
// JSON object, or a GPGSIds that is missing or no object, ends it early.
Loaded<GamesServiceIds> GamesServiceIds::Read(std::string_view text, const std::string& file) {
  Loaded<GamesServiceIds> out;
  const Json::ParseResult parsed = Json::Parse(text::WithoutUtf8Bom(text));
  if (!parsed.value || !parsed.value->is_object()) {
    out.Problem(file, "", parsed.value ? "not a JSON object" : parsed.error);
    return out;
  }
  const Json::Value& root = *parsed.value;
  auto title = root.find("playFabTitleId");
  if (title != root.end() && title->is_string() && IsTitleId(title->get<std::string>()))
    out.value.playFabTitleId = title->get<std::string>();
  else
    out.Problem(file, "playFabTitleId", "not 4 to 8 upper-case hex digits");
  auto ids = root.find("GPGSIds");
  if (ids == root.end() || !ids->is_object()) {
    out.Problem(file, "GPGSIds", "not an object of leaderboard identifiers");
    return out;
  }
  std::set<std::string> seen;
  for (const LeaderboardMember& m : kLeaderboardMembers) {
    auto it = ids->find(m.constant);
    const std::string entry = std::string("GPGSIds.") + m.constant;
    if (it == ids->end() || !it->is_string() || !IsLeaderboardId(it->get<std::string>())) {
      out.Problem(file, entry, "not an identifier of 18 letters and digits");
      continue;
    }
    // A repeated identifier is reported but still stored, so both fields end up holding it.
    if (!seen.insert(it->get<std::string>()).second) out.Problem(file, entry, "the identifier is used twice");
    out.value.*m.field = it->get<std::string>();
  }
  // The reverse check: a misspelt constant gives two problems, one above for the row left without
  // its key and one here for the unknown key.
  for (auto it = ids->begin(); it != ids->end(); ++it)
    if (std::none_of(std::begin(kLeaderboardMembers), std::end(kLeaderboardMembers),
                     [&](const LeaderboardMember& m) { return it.key() == m.constant; }))
      out.Problem(file, "GPGSIds." + it.key(), "not a leaderboard of the game");
  return out;
}

const GamesServiceIds& GamesServiceIds::Get() {
  // Without an engine (a tool reading the world's data) the settings are read afresh on every call.
  static thread_local std::optional<GamesServiceIds> unowned;
  // The comma expression empties the thread's copy first, so without an engine a returned
  // reference holds only until that thread's next call.
  std::optional<GamesServiceIds>& cached =
      Engine::HasCurrent() ? Engine::Current().State<std::optional<GamesServiceIds>>() : (unowned.reset(), unowned);
  if (!cached) {
    const auto text = ReadShippedContent(kFileName);
    Loaded<GamesServiceIds> read = text ? Read(*text) : Loaded<GamesServiceIds>{};
    LogProblems(read.problems);
    // Kept even when problems were found, so an engine logs them once and goes on with the members
    // that were good.
    cached = std::move(read.value);
  }
  return *cached;
}

std::vector<DataProblem> CheckLeaderboardSettings(const std::string& assetsFolder) {
  std::vector<DataProblem> problems;
  // Read's list replaces the one passed to ReadDataFile; without text, whatever ReadDataFile put
  // there is the result.
  if (const auto text = ReadDataFile(assetsFolder, GamesServiceIds::kFileName, problems)) problems = GamesServiceIds::Read(*text).problems;
  return problems;
}

}  // namespace sky
