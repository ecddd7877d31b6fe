/*
 * Turns the "ads" object of a JSON text into settings, or into the defaults plus one problem. The
 * helpers under ReadSettings throw BadSettings at the first bad member and Read catches it, so
 * callers see a problem entry and not an exception. Parse and ReadFile add an error line to the
 * log, and Get keeps their result for the engine. CheckAdsSettings goes through the same Read
 * without logging, so the data check and the running game judge a file by the same rules.
 */
#include "services/AdsSettings.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/files/DataChecks.h"
#include "platform/files/Files.h"
#include "platform/json/Json.h"
#include "platform/text/Utf8.h"

namespace sky {
namespace {

// The member of "ads" that cannot be used (empty for the file as a whole) and why.
struct BadSettings {
  std::string entry;
  std::string what;
};

bool IsDigits(std::string_view text, std::size_t count) {
  return text.size() == count && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// "ca-app-pub-" + 16 digits + separator + 10 digits: the forms AdMob issues for applications (~) and ad units (/).
bool IsAdMobId(std::string_view text, char separator) {
  constexpr std::string_view prefix = "ca-app-pub-";
  if (text.substr(0, prefix.size()) != prefix) return false;
  text.remove_prefix(prefix.size());
  // Without the prefix, 16 + 1 + 10 = 27 characters must remain. The length is tested first, which
  // keeps index 16 and both substr calls in range.
  return text.size() == 27 && text[16] == separator && IsDigits(text.substr(0, 16), 16) && IsDigits(text.substr(17), 10);
}

bool IsTestDeviceId(std::string_view text) {
  return text.size() == 32 &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

// An absent member is allowed and gives the fallback; one that is present with the wrong type or
// form throws. The separator tells the two kinds of id apart, so an ad unit id entered as
// applicationId is refused.
std::string IdMember(const Json::Value& ads, const char* name, char separator, std::string fallback) {
  if (!ads.contains(name)) return fallback;
  const Json::Value& value = ads[name];
  if (!value.is_string() || !IsAdMobId(value.get<std::string>(), separator))
    throw BadSettings{std::string("\"ads\".\"") + name + "\"",
                      std::string("must be an AdMob id like ca-app-pub-0000000000000000") + separator + "0000000000"};
  return value.get<std::string>();
}

// Leaving the list out means no test devices, but a list that is present must hold exactly
// kTestDeviceCount valid ids: an empty array is refused too.
std::vector<std::string> TestDevices(const Json::Value& ads) {
  if (!ads.contains("testDevices")) return {};
  const Json::Value& list = ads["testDevices"];
  const bool good = list.is_array() && list.size() == AdsSettings::kTestDeviceCount &&
                    std::all_of(list.begin(), list.end(),
                                [](const Json::Value& id) { return id.is_string() && IsTestDeviceId(id.get<std::string>()); });
  if (!good) throw BadSettings{"\"ads\".\"testDevices\"", "must be three ids of 32 upper-case hexadecimal digits"};
  std::vector<std::string> ids;
  for (const Json::Value& id : list) ids.push_back(id.get<std::string>());
  return ids;
}

AdsSettings ReadSettings(const Json::Value& root) {
  AdsSettings settings;
  if (!root.is_object() || !root.contains("ads") || !root["ads"].is_object())
    throw BadSettings{"", "no \"ads\" object"};
  const Json::Value& ads = root["ads"];
  settings.applicationId = IdMember(ads, "applicationId", '~', settings.applicationId);
  settings.reward_ID = IdMember(ads, "reward_ID", '/', settings.reward_ID);
  settings.testDevices = TestDevices(ads);
  if (ads.contains("desktopLoadsFail")) {
    if (!ads["desktopLoadsFail"].is_boolean()) throw BadSettings{"\"ads\".\"desktopLoadsFail\"", "must be true or false"};
    settings.desktopLoadsFail = ads["desktopLoadsFail"].get<bool>();
  }
  return settings;
}

void ReportDefaults(const std::string& where, const std::string& problem) {
  Debug::LogError("Ads settings " + where + ": " + problem + "; rewarded videos are off");
}

// Empty until the first Get. An engaged optional means the file has been tried, even if it holds
// only defaults.
struct CachedSettings {
  std::optional<AdsSettings> settings;
};

std::optional<AdsSettings>& Cached() { return Engine::Current().State<CachedSettings>().settings; }

}  // namespace

Loaded<AdsSettings> AdsSettings::Read(std::string_view text, const std::string& file) {
  Loaded<AdsSettings> out;
  auto parsed = Json::Parse(text::WithoutUtf8Bom(text));
  if (!parsed.value) {
    out.Problem(file, "", parsed.error);
    return out;
  }
  try {
    // Assigned only after ReadSettings has returned, so a throw leaves all the defaults in place:
    // a valid applicationId followed by a bad testDevices list gives no applicationId either.
    out.value = ReadSettings(*parsed.value);
  } catch (const BadSettings& bad) {
    out.Problem(file, bad.entry, bad.what);
  }
  return out;
}

AdsSettings AdsSettings::Parse(std::string_view text, const std::string& where) {
  Loaded<AdsSettings> read = Read(text, where);
  for (const DataProblem& problem : read.problems) {
    // An empty entry means the problem concerns the whole text, so there is no member name to put
    // before it.
    ReportDefaults(where, problem.entry.empty() ? problem.what : problem.entry + " " + problem.what);
  }
  return read.value;
}

AdsSettings AdsSettings::ReadFile(const std::string& path) {
  auto text = Files::ReadAllText(path);
  if (!text) {
    ReportDefaults(path, "the file is missing or unreadable");
    return {};
  }
  return Parse(*text, path);
}

const AdsSettings& AdsSettings::Get() {
  // The defaults of a failed read are kept as well, so a missing file is logged once per engine
  // and not at each call.
  if (!Cached()) Cached() = ReadFile(Files::StreamingAssetPath(kFileName));
  return *Cached();
}

std::vector<DataProblem> CheckAdsSettings(const std::string& assetsFolder) {
  std::vector<DataProblem> problems;
  if (const auto text = ReadDataFile(assetsFolder, AdsSettings::kFileName, problems))
    problems = AdsSettings::Read(*text, AdsSettings::kFileName).problems;
  return problems;
}

}  // namespace sky
