#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/Loaded.h"

namespace sky {

// The app's page in the store, from "store" in data/content/services.json:
// { "store": { "identifier": "com.example.game" } } (an application id: two or more dot-separated names, each a
// letter and then letters, digits or '_').
struct StoreSettings {
  static constexpr const char* kFileName = "content/services.json";
  static constexpr const char* kMarketPrefix = "market://details?id=";

  std::string identifier;

  // "market://details?id=" and the identifier.
  std::string PageUrl() const { return kMarketPrefix + identifier; }

  // The settings of the text, or no identifier and the problem. Never logs.
  static Loaded<StoreSettings> Read(std::string_view text, const std::string& file = kFileName);
  // Read once per engine from the streaming-assets folder, problems logged, then kept.
  static const StoreSettings& Get();
};

bool IsApplicationId(std::string_view text);

// The data check of the store settings.
std::vector<DataProblem> CheckStoreSettings(const std::string& assetsFolder);

}  // namespace sky
