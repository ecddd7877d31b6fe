#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/Loaded.h"

namespace sky {

// The ads settings of the build, from "ads" in data/content/services.json:
// { "ads": { "applicationId": "ca-app-pub-<16 digits>~<10 digits>", "reward_ID": "ca-app-pub-<16 digits>/<10 digits>",
//            "testDevices": [three ids of 32 upper-case hex digits], "desktopLoadsFail": false } }.
// The shipped file holds Google's public test ids. A missing file or a bad member logs one error line and gives the
// defaults: no identifiers, so no video ever loads (the ads client reports why), and no test devices.
struct AdsSettings {
  static constexpr const char* kFileName = "content/services.json";
  static constexpr std::size_t kTestDeviceCount = 3;

  std::string applicationId;
  std::string reward_ID;
  std::vector<std::string> testDevices;
  bool desktopLoadsFail = false;  // whether the desktop build's stand-in fails its loads

  // The settings of the text, or the defaults and the one problem that made them unusable. Never logs.
  static Loaded<AdsSettings> Read(std::string_view text, const std::string& file);
  // Read, logging the problem as one error line; `where` names the source in it.
  static AdsSettings Parse(std::string_view text, const std::string& where);
  static AdsSettings ReadFile(const std::string& path);
  // Read once per engine from the streaming-assets folder, then kept.
  static const AdsSettings& Get();
};

// The data check of the ads settings file.
std::vector<DataProblem> CheckAdsSettings(const std::string& assetsFolder);

}  // namespace sky
