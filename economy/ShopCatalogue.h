#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/Loaded.h"

namespace sky {

inline constexpr const char* kShopFile = "content/shop.json";

// One material set offered on the material tab of the shop.
struct MaterialOffer {
  std::int32_t IdSetMaterial = 0;
  std::int32_t Price = 0;
  bool isPremium = false;      // no purchase action
  bool isDailyReward = false;  // won as a daily prize, never sold
};

// What the shop sells and for how much: one axe pick, one figure replacement, and the material sets in the order of
// the material tab.
struct ShopCatalogue {
  std::int32_t PriceCountAxePick = 0;
  std::int32_t PriceCountReplaceFigure = 0;
  std::vector<MaterialOffer> materials;

  const MaterialOffer* FindMaterial(int idSet) const;
};

// Reads data/content/shop.json:
// { "PriceCountAxePick": 60, "PriceCountReplaceFigure": 90,
//   "materials": [ { "IdSetMaterial": 2, "Price": 500, "isPremium": false, "isDailyReward": false }, .. ] }
// Prices are whole numbers from 0 to 1000000; the flags may be left out (false). A damaged price keeps 0 and a damaged
// offer (or one naming a set a second time) is left out, each with one problem. Never throws.
Loaded<ShopCatalogue> ReadShopCatalogue(std::string_view jsonText, const std::string& file = kShopFile);

// The shipped catalogue, its problems logged; empty when the file is missing or damaged.
ShopCatalogue LoadShopCatalogue();

// The data check of content/shop.json against content/materials.json: every offer reads, every set of the material
// file is offered exactly once, every offer names one of its sets, a premium set is one owned from the first launch,
// and no offer is both premium and a daily prize.
std::vector<DataProblem> CheckShopData(const std::string& assetsFolder);

}  // namespace sky
