#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/Loaded.h"

namespace sky {

// The games service's leaderboard identifiers, one per landmark building and per country, and the leaderboard
// service's title id: settings of the build, from data/content/leaderboards.json
// { "playFabTitleId": "<4 to 8 upper-case hex digits>", "GPGSIds": { "<constant>": "<18 letters and digits>", .. } }.
struct GamesServiceIds {
  static constexpr const char* kFileName = "content/leaderboards.json";

  std::string leaderboard_ostankino_tower;
  std::string leaderboard_aurora;
  std::string leaderboard_great_britain;
  std::string leaderboard_mercury_city_tower;
  std::string leaderboard_london_eye;
  std::string leaderboard_buckingham_palace;
  std::string leaderboard_russia;
  std::string leaderboard_moscow_state_university;
  std::string leaderboard_spasskaya_tower;
  std::string leaderboard_peterpavels_fortress;
  std::string leaderboard_big_ben;
  std::string leaderboard_the_shard;
  std::string leaderboard_hotel_russia;
  std::string leaderboard_the_tsar_bell;
  std::string leaderboard_tower_bridge;
  std::string leaderboard_mausoleum;
  std::string leaderboard_stonehenge;
  std::string leaderboard_madame_tussauds;

  std::string playFabTitleId;

  struct Named {
    const char* constant;
    const std::string* id;
  };
  // Every leaderboard constant with its identifier, in declaration order.
  std::vector<Named> All() const;
  // The identifier of the leaderboard named by its constant; empty for a name that is no leaderboard of the game.
  std::string IdOf(std::string_view constant) const;
  static bool IsConstant(std::string_view constant);

  // A missing or bad member keeps its default (empty) and is named in one problem.
  static Loaded<GamesServiceIds> Read(std::string_view text, const std::string& file = kFileName);
  // Read once per engine from the streaming-assets folder, problems logged.
  static const GamesServiceIds& Get();
};

std::vector<DataProblem> CheckLeaderboardSettings(const std::string& assetsFolder);

}  // namespace sky
