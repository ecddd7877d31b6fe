#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/Loaded.h"
#include "scenes/RatingGameLayout.h"

namespace sky {

inline constexpr const char* kMusicShopFile = "content/musicshop.json";

// One track item of the shop's music tab.
struct MusicShopItem {
  std::int32_t IdMusic = 0;
  std::int32_t Price = 0;
  bool isDailyReward = false;  // won from a daily prize, never sold
};

// The music tab: its items in shop order, the look of one item (its widgets are named once per track) and the
// music player widget above the list.
struct MusicShopOffer {
  std::vector<MusicShopItem> items;
  float itemHeight = 170;  // canvas units from one item's top to the next
  WidgetLayout item;
  WidgetLayout player;
};

// The widgets the tab finds by name in each item's copy and in the player.
inline constexpr const char* kMusicItemWidgets[] = {"MusicItem", "MusicSwatch", "MusicName", "MusicBuy", "MusicPrice",
                                                    "MusicDaily", "MusicPlay", "MusicStop"};
inline constexpr const char* kMusicPlayerWidgets[] = {"MusicPlayer", "MusicDisk", "MusicVip", "MusicPrevious", "MusicNext"};

// Reads data/content/musicshop.json; a damaged item is left out and named in one problem.
Loaded<MusicShopOffer> ReadMusicShopOffer(std::string_view text, const std::string& file = kMusicShopFile);
// The shipped offer, its problems logged (an unreadable file gives an empty tab).
MusicShopOffer LoadMusicShopOffer();
// The data check: the file reads whole, every item is a track of the music catalogue, no track twice, and the
// widgets the tab binds are in the layouts.
std::vector<DataProblem> CheckMusicShopData(const std::string& assetsFolder);

}  // namespace sky
