#include "platform/sdk/LeaderboardCalls.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

#include "platform/json/Json.h"
#include "platform/text/NameCleaning.h"

namespace sky::leaderboard {
namespace {

// The longest a name from the service is shown (the nickname rule) and the longest of its other texts kept.
constexpr std::size_t kShownNameUnits = 18;
constexpr std::size_t kShownMessageUnits = 200;
constexpr std::size_t kIdBytes = 128;
constexpr std::size_t kMaxRows = 1000;  // a call asks for at most 100

std::string Text(const Json::Value& object, const char* name) {
  auto it = object.find(name);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// What the service says goes on screen and into the log: cleaned as a typed nickname is, and cut to a sane length.
std::string ShownName(const Json::Value& object, const char* name) {
  return text::CleanShownText(Text(object, name), kShownNameUnits);
}
std::string ShownMessage(const Json::Value& object, const char* name) {
  return text::CleanShownText(Text(object, name), kShownMessageUnits);
}

// An id is compared and sent back (the ticket in a header), never shown: one that could not be sent back as it came
// (a line break would start a header of its own) is no id.
std::string Id(const Json::Value& object, const char* name) {
  std::string id = Text(object, name);
  const bool printable = std::all_of(id.begin(), id.end(), [](unsigned char c) { return c > 0x20 && c < 0x7f; });
  return printable && id.size() <= kIdBytes ? id : std::string();
}

// A count or a rank: a whole number, never negative, within 32 bits.
std::int32_t Number(const Json::Value& object, const char* name) {
  auto it = object.find(name);
  if (it == object.end() || !it->is_number_integer()) return 0;
  if (it->is_number_unsigned()) return static_cast<std::int32_t>(std::min<std::uint64_t>(it->get<std::uint64_t>(), INT32_MAX));
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(it->get<std::int64_t>(), 0, INT32_MAX));
}

LeaderboardError ErrorOf(const HttpOutcome& outcome, const std::optional<Json::Value>& reply) {
  LeaderboardError error;
  error.HttpCode = outcome.status;
  if (!outcome.reached) {
    error.Error = "ServiceUnavailable";
    error.ErrorMessage = "the leaderboard service did not answer: " + outcome.transportError;
  } else if (reply && reply->is_object() && reply->contains("error")) {
    error.HttpStatus = ShownMessage(*reply, "status");
    error.Error = ShownMessage(*reply, "error");
    error.ErrorMessage = ShownMessage(*reply, "errorMessage");
  } else {
    error.Error = "InvalidReply";
    error.ErrorMessage = "the leaderboard service's reply is not one of its replies";
  }
  return error;
}

// Each reply record from the call's "data" object; a reply without what the record needs is refused.
template <class Result>
std::optional<Result> Decode(const Json::Value& data);

template <>
std::optional<LoginResult> Decode(const Json::Value& data) {
  if (Id(data, "PlayFabId").empty() || Id(data, "SessionTicket").empty()) return std::nullopt;
  const auto created = data.find("NewlyCreated");
  return LoginResult{Id(data, "PlayFabId"), created != data.end() && created->is_boolean() && created->get<bool>()};
}

template <>
std::optional<UpdateUserTitleDisplayNameResult> Decode(const Json::Value& data) {
  return UpdateUserTitleDisplayNameResult{ShownName(data, "DisplayName")};
}

template <>
std::optional<UpdatePlayerStatisticsResult> Decode(const Json::Value&) {
  return UpdatePlayerStatisticsResult{};
}

template <>
std::optional<GetAccountInfoResult> Decode(const Json::Value& data) {
  auto info = data.find("AccountInfo");
  if (info == data.end() || !info->is_object() || Id(*info, "PlayFabId").empty()) return std::nullopt;
  return GetAccountInfoResult{UserAccountInfo{Id(*info, "PlayFabId")}};
}

std::optional<std::vector<PlayerLeaderboardEntry>> DecodeEntries(const Json::Value& data) {
  auto rows = data.find("Leaderboard");
  if (rows == data.end() || !rows->is_array()) return std::nullopt;
  std::vector<PlayerLeaderboardEntry> entries;
  for (const Json::Value& row : *rows) {
    if (entries.size() == kMaxRows) break;
    if (!row.is_object()) return std::nullopt;
    PlayerLeaderboardEntry entry;
    entry.DisplayName = ShownName(row, "DisplayName");
    entry.PlayFabId = Id(row, "PlayFabId");
    entry.Position = Number(row, "Position");
    entry.StatValue = Number(row, "StatValue");
    if (auto profile = row.find("Profile"); profile != row.end() && profile->is_object())
      entry.Profile = {Id(*profile, "PlayerId"), ShownName(*profile, "DisplayName")};
    entries.push_back(std::move(entry));
  }
  return entries;
}

template <>
std::optional<GetLeaderboardResult> Decode(const Json::Value& data) {
  auto entries = DecodeEntries(data);
  if (!entries) return std::nullopt;
  return GetLeaderboardResult{std::move(*entries)};
}

template <>
std::optional<GetLeaderboardAroundPlayerResult> Decode(const Json::Value& data) {
  auto entries = DecodeEntries(data);
  if (!entries) return std::nullopt;
  return GetLeaderboardAroundPlayerResult{std::move(*entries)};
}

template <class Result>
Delivery Settle(const HttpOutcome& outcome, const SuccessCallback<Result>& onSuccess, const ErrorCallback& onError) {
  if (outcome.notSent)
    return [onError, error = *outcome.notSent] {
      if (onError) onError(error);
    };
  std::optional<Json::Value> reply;
  if (outcome.reached) reply = Json::Parse(outcome.body).value;
  if (outcome.status == 200 && reply && reply->is_object() && reply->contains("data") && (*reply)["data"].is_object()) {
    if (std::optional<Result> result = Decode<Result>((*reply)["data"]))
      return [onSuccess, result = std::move(*result)] {
        if (onSuccess) onSuccess(result);
      };
  }
  LeaderboardError error = ErrorOf(outcome, reply);
  return [onError, error = std::move(error)] {
    if (onError) onError(error);
  };
}

}  // namespace

LeaderboardError NotLoggedIn() {
  return {0, "", "NotLoggedIn", "no login of this client has succeeded; the call was not sent"};
}

std::string TicketOf(const HttpOutcome& outcome) {
  if (!outcome.reached || outcome.status != 200) return {};
  const std::optional<Json::Value> reply = Json::Parse(outcome.body).value;
  if (!reply || !reply->is_object() || !reply->contains("data") || !(*reply)["data"].is_object()) return {};
  return Id((*reply)["data"], "SessionTicket");
}

template <class Result>
void LeaderboardCallService::Send(const char* operation, const Json::Value& body, SuccessCallback<Result> onSuccess,
                                  ErrorCallback onError, bool isLogin) {
  LeaderboardCall call{operation, Json::DumpCompact(body), isLogin,
                       [onSuccess = std::move(onSuccess), onError = std::move(onError)](const HttpOutcome& outcome) {
                         return Settle<Result>(outcome, onSuccess, onError);
                       }};
  Enqueue(std::move(call));
}

void LeaderboardCallService::LoginWithAndroidDeviceID(const LoginWithAndroidDeviceIDRequest& request, SuccessCallback<LoginResult> onSuccess,
                              ErrorCallback onError) {
  const Json::Value body = {
      {"TitleId", request.TitleId}, {"AndroidDeviceId", request.AndroidDeviceId}, {"CreateAccount", request.CreateAccount}};
  Send<LoginResult>("LoginWithAndroidDeviceID", body, std::move(onSuccess), std::move(onError), true);
}

void LeaderboardCallService::UpdateUserTitleDisplayName(const UpdateUserTitleDisplayNameRequest& request,
                                SuccessCallback<UpdateUserTitleDisplayNameResult> onSuccess,
                                ErrorCallback onError) {
  Send<UpdateUserTitleDisplayNameResult>("UpdateUserTitleDisplayName", {{"DisplayName", request.DisplayName}},
                                         std::move(onSuccess), std::move(onError));
}

void LeaderboardCallService::UpdatePlayerStatistics(const UpdatePlayerStatisticsRequest& request,
                            SuccessCallback<UpdatePlayerStatisticsResult> onSuccess, ErrorCallback onError) {
  Json::Value statistics = Json::Value::array();
  for (const StatisticUpdate& update : request.Statistics) {
    Json::Value entry = {{"StatisticName", update.StatisticName}, {"Value", update.Value}};
    if (!update.GameRecord.empty()) entry["GameRecord"] = update.GameRecord;
    statistics.push_back(std::move(entry));
  }
  Send<UpdatePlayerStatisticsResult>("UpdatePlayerStatistics", {{"Statistics", std::move(statistics)}},
                                     std::move(onSuccess), std::move(onError));
}

void LeaderboardCallService::GetAccountInfo(const GetAccountInfoRequest&, SuccessCallback<GetAccountInfoResult> onSuccess,
                    ErrorCallback onError) {
  Send<GetAccountInfoResult>("GetAccountInfo", Json::Value::object(), std::move(onSuccess), std::move(onError));
}

void LeaderboardCallService::GetLeaderboard(const GetLeaderboardRequest& request, SuccessCallback<GetLeaderboardResult> onSuccess,
                    ErrorCallback onError) {
  const Json::Value body = {{"StatisticName", request.StatisticName},
                            {"StartPosition", request.StartPosition},
                            {"MaxResultsCount", request.MaxResultsCount}};
  Send<GetLeaderboardResult>("GetLeaderboard", body, std::move(onSuccess), std::move(onError));
}

void LeaderboardCallService::GetLeaderboardAroundPlayer(const GetLeaderboardAroundPlayerRequest& request,
                                SuccessCallback<GetLeaderboardAroundPlayerResult> onSuccess,
                                ErrorCallback onError) {
  const Json::Value body = {{"StatisticName", request.StatisticName}, {"MaxResultsCount", request.MaxResultsCount}};
  Send<GetLeaderboardAroundPlayerResult>("GetLeaderboardAroundPlayer", body, std::move(onSuccess),
                                         std::move(onError));
}

}  // namespace sky::leaderboard
