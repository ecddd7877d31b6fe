#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/json/Json.h"
#include "platform/sdk/LeaderboardService.h"

namespace sky::leaderboard {

// What came back for one call, as its transport saw it.
struct HttpOutcome {
  bool reached = false;  // false: no HTTP reply at all (refused, timed out, cut)
  int status = 0;
  std::string body;
  std::string transportError;
  std::optional<LeaderboardError> notSent;  // the call was refused before it was sent
};

// A call's reply turned into the one callback to run on the main thread.
using Delivery = std::function<void()>;

// One call to the service: POST <url>/Client/<operation> with `body`; `settle` decodes its outcome and picks the
// callback (it may run on a transport's worker thread).
struct LeaderboardCall {
  std::string operation;
  std::string body;
  bool isLogin = false;
  std::function<Delivery(const HttpOutcome&)> settle;
};

// The error a call gets when no login of the client has succeeded: it is not sent.
LeaderboardError NotLoggedIn();
// The session ticket of a login's outcome; empty when the login failed.
std::string TicketOf(const HttpOutcome& outcome);

// The online service's calls over some HTTP transport: each call's JSON body is made here and its reply decoded
// here, so every transport (a worker thread on the desktop, the browser's fetch) sends and reads the same.
class LeaderboardCallService : public LeaderboardService {
 public:
  void LoginWithAndroidDeviceID(const LoginWithAndroidDeviceIDRequest& request, SuccessCallback<LoginResult> onSuccess,
                                ErrorCallback onError) override;
  void UpdateUserTitleDisplayName(const UpdateUserTitleDisplayNameRequest& request,
                                  SuccessCallback<UpdateUserTitleDisplayNameResult> onSuccess,
                                  ErrorCallback onError) override;
  void UpdatePlayerStatistics(const UpdatePlayerStatisticsRequest& request,
                              SuccessCallback<UpdatePlayerStatisticsResult> onSuccess, ErrorCallback onError) override;
  void GetAccountInfo(const GetAccountInfoRequest& request, SuccessCallback<GetAccountInfoResult> onSuccess,
                      ErrorCallback onError) override;
  void GetLeaderboard(const GetLeaderboardRequest& request, SuccessCallback<GetLeaderboardResult> onSuccess,
                      ErrorCallback onError) override;
  void GetLeaderboardAroundPlayer(const GetLeaderboardAroundPlayerRequest& request,
                                  SuccessCallback<GetLeaderboardAroundPlayerResult> onSuccess,
                                  ErrorCallback onError) override;

 protected:
  // Sends the call after the ones before it, one at a time, in call order.
  virtual void Enqueue(LeaderboardCall call) = 0;

 private:
  template <class Result>
  void Send(const char* operation, const Json::Value& body, SuccessCallback<Result> onSuccess, ErrorCallback onError,
            bool isLogin = false);
};

}  // namespace sky::leaderboard
