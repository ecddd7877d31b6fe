#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sky::leaderboard {

// Requests and replies of the leaderboard service's client calls. Field names are the service's own.

struct LoginWithAndroidDeviceIDRequest {
  std::string TitleId;          // the game's title on the service
  std::string AndroidDeviceId;  // the device's unique identifier: the account's custom id
  bool CreateAccount = false;   // make the account when the device has none yet
};
struct LoginResult {
  std::string PlayFabId;  // the player's id on the service
  bool NewlyCreated = false;
};

struct UpdateUserTitleDisplayNameRequest {
  std::string DisplayName;
};
struct UpdateUserTitleDisplayNameResult {
  std::string DisplayName;  // as the service keeps it
};

struct StatisticUpdate {
  std::string StatisticName;
  std::int32_t Value = 0;  // the service keeps the player's highest value
  // The record of the rating game that reached Value (the rules core's text form), for the online service to
  // replay; empty when there is none. The stand-in kept on the device ignores it.
  std::string GameRecord = {};
};
struct UpdatePlayerStatisticsRequest {
  std::vector<StatisticUpdate> Statistics;
};
struct UpdatePlayerStatisticsResult {};

struct GetAccountInfoRequest {};
struct UserAccountInfo {
  std::string PlayFabId;
};
struct GetAccountInfoResult {
  UserAccountInfo AccountInfo;
};

struct PlayerProfileModel {
  std::string PlayerId;  // the same id as the entry's PlayFabId
  std::string DisplayName;
};
struct PlayerLeaderboardEntry {
  std::string DisplayName;  // empty when the player never chose one
  std::string PlayFabId;
  std::int32_t Position = 0;  // 0-based rank
  std::int32_t StatValue = 0;
  PlayerProfileModel Profile;
};

struct GetLeaderboardRequest {
  std::string StatisticName;
  std::int32_t StartPosition = 0;
  std::int32_t MaxResultsCount = 10;
};
struct GetLeaderboardResult {
  std::vector<PlayerLeaderboardEntry> Leaderboard;  // by position
};

// Rows around the logged-in player (the player's own row among them).
struct GetLeaderboardAroundPlayerRequest {
  std::string StatisticName;
  std::int32_t MaxResultsCount = 10;
};
struct GetLeaderboardAroundPlayerResult {
  std::vector<PlayerLeaderboardEntry> Leaderboard;  // by position
};

struct LeaderboardError {
  int HttpCode = 0;         // 0 when the service was not reached
  std::string HttpStatus;   // "BadRequest", "NotFound", ...
  std::string Error;        // the error's name: "NotLoggedIn", "InvalidParams", "ServiceUnavailable", ...
  std::string ErrorMessage;
  // One line for the log: the error, its message and the HTTP code.
  std::string GenerateErrorReport() const {
    return Error + " (HTTP " + std::to_string(HttpCode) + (HttpStatus.empty() ? "" : " " + HttpStatus) +
           "): " + ErrorMessage;
  }
};

template <class Result>
using SuccessCallback = std::function<void(const Result&)>;
using ErrorCallback = std::function<void(const LeaderboardError&)>;

// The leaderboard service's client. Every call returns at once; exactly one of its two callbacks runs later, on the
// main thread, from DeliverReplies() of a later frame (never inside the call). Replies of different calls may come in
// any order. Calls are served as the player of the latest login call: a call made while that login is still on its
// way waits for it, and fails with "NotLoggedIn" when it fails or none was made. Failed calls are not retried.
// A callback may be empty.
class LeaderboardService {
 public:
  virtual ~LeaderboardService() = default;

  virtual void LoginWithAndroidDeviceID(const LoginWithAndroidDeviceIDRequest& request,
                                        SuccessCallback<LoginResult> onSuccess, ErrorCallback onError) = 0;
  virtual void UpdateUserTitleDisplayName(const UpdateUserTitleDisplayNameRequest& request,
                                          SuccessCallback<UpdateUserTitleDisplayNameResult> onSuccess,
                                          ErrorCallback onError) = 0;
  virtual void UpdatePlayerStatistics(const UpdatePlayerStatisticsRequest& request,
                                      SuccessCallback<UpdatePlayerStatisticsResult> onSuccess,
                                      ErrorCallback onError) = 0;
  virtual void GetAccountInfo(const GetAccountInfoRequest& request, SuccessCallback<GetAccountInfoResult> onSuccess,
                              ErrorCallback onError) = 0;
  virtual void GetLeaderboard(const GetLeaderboardRequest& request, SuccessCallback<GetLeaderboardResult> onSuccess,
                              ErrorCallback onError) = 0;
  virtual void GetLeaderboardAroundPlayer(const GetLeaderboardAroundPlayerRequest& request,
                                          SuccessCallback<GetLeaderboardAroundPlayerResult> onSuccess,
                                          ErrorCallback onError) = 0;

  // Called by the engine on the main thread at the start of every frame: runs the callbacks of the replies that
  // arrived before this frame began. Replies still on their way wait for a later frame.
  virtual void DeliverReplies() = 0;
};

// Where the client's backend lives.
struct LeaderboardBackendSettings {
  std::string url;            // the online service ("http://host:port"); empty: the stand-in
  std::string standingsPath;  // the stand-in's file of accounts and standings (in the persistent data folder)
};

// The backend the settings name: the online service's HTTP client when a URL is given and this build has one,
// else the stand-in that keeps its standings in settings.standingsPath (logging one line when a URL had to be
// passed over). Never null.
std::unique_ptr<LeaderboardService> MakeLeaderboardService(const LeaderboardBackendSettings& settings);

// The online service's HTTP client for `url`; null when this build has none.
std::unique_ptr<LeaderboardService> MakeHttpLeaderboardService(const std::string& url);

}  // namespace sky::leaderboard
