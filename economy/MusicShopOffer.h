#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/Loaded.h"

namespace sky {

inline constexpr const char* kMusicShopFile = "content/musicshop.json";

// One track item of the shop's music tab.
struct MusicShopItem {
  std::int32_t IdMusic = 0;
  std::int32_t Price = 0;
  bool isDailyReward = false;  // won from a daily prize, never sold
};

// The music tab's items in shop order, and the addresses the settings panel opens.
struct MusicShopOffer {
  std::vector<MusicShopItem> items;
  std::string studioPage;   // the studio's page on a social network (https)
  std::string supportMail;  // the support address, opened as a mailto: link
};

// Reads data/content/musicshop.json; a damaged item is left out and named in one problem.
Loaded<MusicShopOffer> ReadMusicShopOffer(std::string_view text, const std::string& file = kMusicShopFile);
// The shipped offer, its problems logged (an unreadable file gives an empty tab).
MusicShopOffer LoadMusicShopOffer();
// The data check: the file reads whole, every item is a track of the music catalogue, no track twice.
std::vector<DataProblem> CheckMusicShopData(const std::string& assetsFolder);

}  // namespace sky
