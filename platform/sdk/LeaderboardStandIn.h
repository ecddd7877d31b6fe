#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "platform/sdk/LeaderboardService.h"
#include "platform/sdk/LeaderboardStandings.h"

namespace sky::leaderboard {

// The leaderboard service of a build without the online one: it serves each call at once from its standings, kept in
// one file of the data folder (written whole and atomically after every change, so standings survive restarts; a
// damaged file is kept aside and the service goes on with what could be read), and queues the reply for the next
// frame. Tests steer it: calls can be made to fail, and replies held back and then let go in any order.
class LeaderboardStandIn final : public LeaderboardService {
 public:
  enum class Order { AsCalled, Reversed };
  static constexpr const char* kUnavailableMessage = "The stand-in leaderboard service is set to fail calls";

  explicit LeaderboardStandIn(std::string standingsPath);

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
  void DeliverReplies() override;

  // Steering and inspection.
  void SetCallsFail(bool fail) { callsFail_ = fail; }  // every call from now on fails with "ServiceUnavailable"
  void HoldReplies() { holding_ = true; }
  // Lets the held replies go, in this order, for delivery at the next frame; replies are delivered as they come again.
  void ReleaseReplies(Order order);
  void DeliverAllNow();  // every queued and held reply, now, in call order
  std::size_t pendingReplies() const { return queued_.size() + held_.size(); }
  const LeaderboardStandings& standings() const { return standings_; }
  LeaderboardStandings& standingsForTests() { return standings_; }
  void SaveStandings() const;
  const std::string& loggedInId() const { return playerId_; }
  const std::string& standingsPath() const { return path_; }

 private:
  struct Reply {
    std::uint64_t frame;  // queued during this frame
    std::function<void()> deliver;
  };
  template <class Result>
  void Answer(Result result, SuccessCallback<Result> onSuccess);
  void Refuse(std::string error, int httpCode, std::string message, ErrorCallback onError);
  // Checks shared by every call but the login; false (and the failure queued) when the call cannot be served.
  bool Admit(const ErrorCallback& onError);
  void Queue(std::function<void()> deliver);
  void Load();

  std::string path_;
  LeaderboardStandings standings_;
  std::string playerId_;
  std::deque<Reply> queued_;
  std::deque<Reply> held_;
  bool holding_ = false;
  bool callsFail_ = false;
};

}  // namespace sky::leaderboard
