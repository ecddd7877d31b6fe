/*
 * Loads the leaderboard ids and the title id, led by one table that pairs each JSON key with its
 * struct member. All and Read both walk this table, so the order, the lookups and the search for
 * unknown keys follow from it. Read carries on past a bad member, so one pass can report several
 * problems. Get logs them and keeps the values for the engine, while CheckLeaderboardSettings
 * hands them back to its caller.
 */
#include "services/GPGSIds.h"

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

// The pointer to member lets one loop read or write whichever id a row names, through
// `object.*field`.
struct LeaderboardMember {
  const char* constant;
  std::string GPGSIds::*field;
};

// A new leaderboard needs a row here as well as its member: without the row its key is reported as
// unknown and the member stays empty. All returns the ids in this order.
constexpr LeaderboardMember kLeaderboardMembers[] = {
    {"leaderboard_ostankino_tower", &GPGSIds::leaderboard_ostankino_tower},
    {"leaderboard_aurora", &GPGSIds::leaderboard_aurora},
    {"leaderboard_great_britain", &GPGSIds::leaderboard_great_britain},
    {"leaderboard_mercury_city_tower", &GPGSIds::leaderboard_mercury_city_tower},
    {"leaderboard_london_eye", &GPGSIds::leaderboard_london_eye},
    {"leaderboard_buckingham_palace", &GPGSIds::leaderboard_buckingham_palace},
    {"leaderboard_russia", &GPGSIds::leaderboard_russia},
    {"leaderboard_moscow_state_university", &GPGSIds::leaderboard_moscow_state_university},
    {"leaderboard_spasskaya_tower", &GPGSIds::leaderboard_spasskaya_tower},
    {"leaderboard_peterpavels_fortress", &GPGSIds::leaderboard_peterpavels_fortress},
    {"leaderboard_big_ben", &GPGSIds::leaderboard_big_ben},
    {"leaderboard_the_shard", &GPGSIds::leaderboard_the_shard},
    {"leaderboard_hotel_russia", &GPGSIds::leaderboard_hotel_russia},
    {"leaderboard_the_tsar_bell", &GPGSIds::leaderboard_the_tsar_bell},
    {"leaderboard_tower_bridge", &GPGSIds::leaderboard_tower_bridge},
    {"leaderboard_mausoleum", &GPGSIds::leaderboard_mausoleum},
    {"leaderboard_stonehenge", &GPGSIds::leaderboard_stonehenge},
    {"leaderboard_madame_tussauds", &GPGSIds::leaderboard_madame_tussauds},
};

// Taking each byte as unsigned char keeps isalnum defined for bytes above 127.
bool IsLeaderboardId(const std::string& id) {
  return id.size() == 18 && std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c); });
}

// Lower-case digits are refused: "1A2B" passes and "1a2b" does not.
bool IsTitleId(const std::string& id) {
  return id.size() >= 4 && id.size() <= 8 &&
         std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isdigit(c) || (c >= 'A' && c <= 'F'); });
}

}  // namespace

// The result points into this object, so it must not be used after the object is gone.
std::vector<GPGSIds::Named> GPGSIds::All() const {
  std::vector<Named> all;
  for (const LeaderboardMember& m : kLeaderboardMembers) all.push_back({m.constant, &(this->*m.field)});
  return all;
}

Loaded<GPGSIds> GPGSIds::Read(std::string_view text, const std::string& file) {
  Loaded<GPGSIds> out;
  const Json::ParseResult parsed = Json::Parse(text::WithoutUtf8Bom(text));
  // Two failures share this exit: text that does not parse gives the parser's message, while valid
  // JSON such as [] is reported as not being an object.
  if (!parsed.value || !parsed.value->is_object()) {
    out.Problem(file, "", parsed.value ? "not a JSON object" : parsed.error);
    return out;
  }
  const Json::Value& root = *parsed.value;
  auto title = root.find("playFabTitleId");
  // A bad title id does not end the read; the leaderboard ids below are still taken.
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
    // A repeated id is reported under the later constant in table order, yet still stored, so both
    // members hold it.
    if (!seen.insert(it->get<std::string>()).second) out.Problem(file, entry, "the identifier is used twice");
    out.value.*m.field = it->get<std::string>();
  }
  // The opposite check to the loop above: keys in the file that the table lacks. A misspelt
  // constant therefore gives two problems, one for the missing key and one for the unknown key.
  for (auto it = ids->begin(); it != ids->end(); ++it)
    if (std::none_of(std::begin(kLeaderboardMembers), std::end(kLeaderboardMembers),
                     [&](const LeaderboardMember& m) { return it.key() == m.constant; }))
      out.Problem(file, "GPGSIds." + it.key(), "not a leaderboard of the game");
  return out;
}

const GPGSIds& GPGSIds::Get() {
  std::optional<GPGSIds>& cached = Engine::Current().State<std::optional<GPGSIds>>();
  if (!cached) {
    const auto text = ReadShippedContent(kFileName);
    // Without text the empty defaults are kept, so the file is tried once per engine.
    Loaded<GPGSIds> read = text ? Read(*text) : Loaded<GPGSIds>{};
    LogProblems(read.problems);
    cached = std::move(read.value);
  }
  return *cached;
}

std::vector<DataProblem> CheckLeaderboardSettings(const std::string& assetsFolder) {
  std::vector<DataProblem> problems;
  if (const auto text = ReadDataFile(assetsFolder, GPGSIds::kFileName, problems)) problems = GPGSIds::Read(*text).problems;
  return problems;
}

}  // namespace sky
