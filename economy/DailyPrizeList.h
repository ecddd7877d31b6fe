#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/calendar/DailyReward.h"
#include "platform/files/Loaded.h"

namespace sky {

inline constexpr const char* kDailyPrizeListFile = "content/dailyprizes.json";

// Everything of data/content/dailyprizes.json:
// { "prizes": [ { "unit": "Coin" | "Axe" | "Replace" | "Box" | "Music" | "Packet1" | "Packet2",
//               "idTranslate": text key, "reward": n, "sprite": picture name }, .. ] }
// One prize per calendar day, in order. The bundles may leave "reward" out (0).
struct DailyPrizeList {
  std::vector<DailyReward> prizes;
};

// Reads the list; a damaged prize is left out with one problem naming it.
// Never throws, never logs.
Loaded<DailyPrizeList> ReadDailyPrizeList(std::string_view text, const std::string& file = kDailyPrizeListFile);
// The shipped list from the streaming-assets folder, its problems logged.
DailyPrizeList LoadDailyPrizeList();
// The data check: a week of prizes or more, every prize kind among them, the set and track ids in their catalogues,
// every name key in every language file.
std::vector<DataProblem> CheckDailyPrizeData(const std::string& assetsFolder);

}  // namespace sky
