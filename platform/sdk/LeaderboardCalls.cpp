/*
 * Turns leaderboard calls into JSON request bodies and their HTTP outcomes into callbacks, leaving
 * the sending to the transport that implements Enqueue. A public method builds its body and hands
 * it to Send, which queues it together with a settle function. Once the transport has an outcome
 * it runs settle, where Settle checks and decodes the reply and returns the chosen callback as a
 * Delivery without running it. The transport also reads the session ticket of a login with
 * TicketOf, and answers calls it cannot send with NotLoggedIn.
 */
#include "platform/sdk/LeaderboardCalls.h"

#include <utility>

#include "platform/json/Json.h"

namespace sky::leaderboard {
namespace {

// No answer at all is tested first, then a JSON object with an "error" key, whose own fields are
// passed on. The rest becomes InvalidReply: a 200 whose body is not JSON, or whose data Decode
// refused, keeps HttpCode 200.
LeaderboardError ErrorOf(const HttpOutcome& outcome, const std::optional<Json::Value>& reply) {
  LeaderboardError error;
  error.HttpCode = outcome.status;
  if (!outcome.reached) {
    error.Error = "ServiceUnavailable";
    error.ErrorMessage = "the leaderboard service did not answer: " + outcome.transportError;
  } else if (reply && reply->is_object() && reply->contains("error")) {
    error.HttpStatus = reply->value("status", "");
    error.Error = reply->value("error", "");
    error.ErrorMessage = reply->value("errorMessage", "");
  } else {
    error.Error = "InvalidReply";
    error.ErrorMessage = "the leaderboard service's reply is not one of its replies";
  }
  return error;
}

// A missing field and one of the wrong type both read as empty, so callers have one case to test:
// a numeric DisplayName gives "" too.
std::string Text(const Json::Value& object, const char* name) {
  auto it = object.find(name);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::int32_t Number(const Json::Value& object, const char* name) {
  auto it = object.find(name);
  return it != object.end() && it->is_number_integer() ? it->get<std::int32_t>() : 0;
}

// Each reply record from the call's "data" object; a reply without what the record needs is refused.
template <class Result>
std::optional<Result> Decode(const Json::Value& data);

template <>
std::optional<LoginResult> Decode(const Json::Value& data) {
  // The ticket is required although the result does not carry it: the calls that follow cannot be
  // sent without one, so such a login counts as failed.
  if (Text(data, "PlayFabId").empty() || Text(data, "SessionTicket").empty()) return std::nullopt;
  return LoginResult{Text(data, "PlayFabId"), data.value("NewlyCreated", false)};
}

template <>
std::optional<UpdateUserTitleDisplayNameResult> Decode(const Json::Value& data) {
  return UpdateUserTitleDisplayNameResult{Text(data, "DisplayName")};
}

template <>
std::optional<UpdatePlayerStatisticsResult> Decode(const Json::Value&) {
  return UpdatePlayerStatisticsResult{};
}

template <>
std::optional<GetAccountInfoResult> Decode(const Json::Value& data) {
  auto info = data.find("AccountInfo");
  if (info == data.end() || !info->is_object() || Text(*info, "PlayFabId").empty()) return std::nullopt;
  return GetAccountInfoResult{UserAccountInfo{Text(*info, "PlayFabId")}};
}

// An empty array is a success with no rows, while a missing array, or a single row that is not an
// object, refuses the whole reply. Fields absent from a row become empty strings and zeros
// instead.
std::optional<std::vector<PlayerLeaderboardEntry>> DecodeEntries(const Json::Value& data) {
  auto rows = data.find("Leaderboard");
  if (rows == data.end() || !rows->is_array()) return std::nullopt;
  std::vector<PlayerLeaderboardEntry> entries;
  for (const Json::Value& row : *rows) {
    if (!row.is_object()) return std::nullopt;
    PlayerLeaderboardEntry entry;
    entry.DisplayName = Text(row, "DisplayName");
    entry.PlayFabId = Text(row, "PlayFabId");
    entry.Position = Number(row, "Position");
    entry.StatValue = Number(row, "StatValue");
    if (auto profile = row.find("Profile"); profile != row.end() && profile->is_object())
      entry.Profile = {Text(*profile, "PlayerId"), Text(*profile, "DisplayName")};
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

// May run on a transport's worker thread, so it calls neither callback itself. The returned
// function owns copies of the callback and of its result or error, because the call and its
// outcome can be gone by the time it runs.
template <class Result>
Delivery Settle(const HttpOutcome& outcome, const SuccessCallback<Result>& onSuccess, const ErrorCallback& onError) {
  if (outcome.notSent)
    return [onError, error = *outcome.notSent] {
      if (onError) onError(error);
    };
  std::optional<Json::Value> reply;
  if (outcome.reached) reply = Json::Parse(outcome.body).value;
  if (outcome.status == 200 && reply && reply->is_object() && reply->contains("data") && (*reply)["data"].is_object()) {
    // A refused decode falls through to ErrorOf: for GetLeaderboard, status 200 with {"data":{}}
    // has no rows array and ends in onError as InvalidReply.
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

// With code 0 and no status text, the log line starts "NotLoggedIn (HTTP 0): ".
LeaderboardError NotLoggedIn() {
  return {0, "", "NotLoggedIn", "no login of this client has succeeded; the call was not sent"};
}

std::string TicketOf(const HttpOutcome& outcome) {
  if (!outcome.reached || outcome.status != 200) return {};
  const std::optional<Json::Value> reply = Json::Parse(outcome.body).value;
  if (!reply || !reply->is_object() || !reply->contains("data") || !(*reply)["data"].is_object()) return {};
  return Text((*reply)["data"], "SessionTicket");
}

template <class Result>
void LeaderboardCallService::Send(const char* operation, const Json::Value& body, SuccessCallback<Result> onSuccess,
                                  ErrorCallback onError, bool isLogin) {
  // The body is serialised now, so the request need not outlive the call. The Result type survives
  // only inside settle, which lets one queue hold calls of different kinds.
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
  // The final true marks the login: the HTTP worker sends it without a ticket and replaces its
  // stored ticket with this outcome's, empty on failure.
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
    // The key is left out, not sent empty, when no game record backs the value.
    if (!update.GameRecord.empty()) entry["GameRecord"] = update.GameRecord;
    statistics.push_back(std::move(entry));
  }
  Send<UpdatePlayerStatisticsResult>("UpdatePlayerStatistics", {{"Statistics", std::move(statistics)}},
                                     std::move(onSuccess), std::move(onError));
}

void LeaderboardCallService::GetAccountInfo(const GetAccountInfoRequest&, SuccessCallback<GetAccountInfoResult> onSuccess,
                    ErrorCallback onError) {
  // The body is an empty object: the player is known from the ticket the transport adds, not from
  // a field here.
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
