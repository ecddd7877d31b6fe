/*
 * Serves leaderboard calls from standings held in memory and hands back the results through queued
 * callbacks instead of running them inside the call. The login sets playerId_; the other calls
 * first pass Admit, which needs that id, then read or change the standings. A call ends in one
 * Answer or one Refuse, and both go through Queue, which stamps the reply with the current frame.
 * DeliverReplies, run once the frame has moved on, invokes them in queue order. Calls that change
 * the standings submit the full text for a background write before they answer.
 */
#include "platform/sdk/LeaderboardStandIn.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/files/BackgroundWrites.h"
#include "platform/files/Files.h"

namespace sky::leaderboard {
namespace {

// The error_code overload makes a missing or unreadable folder come back as false instead of
// throwing. A bare file name has an empty parent path and also gives false.
bool StandingsFolderExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_directory(std::filesystem::path(path).parent_path(), ec);
}

}  // namespace

LeaderboardStandIn::LeaderboardStandIn(std::string standingsPath) : path_(std::move(standingsPath)) { Load(); }

void LeaderboardStandIn::Load() {
  // No file yet is the normal first run: the standings stay empty and nothing is logged.
  if (path_.empty() || !Files::Exists(path_)) return;
  const std::optional<std::string> text = Files::ReadAllText(path_, ReadCap::kContentFile);
  if (!text) return;
  Loaded<LeaderboardStandings> read = LeaderboardStandings::FromText(*text, path_);
  // The damaged text has to be set aside here, because the next SaveStandings overwrites path_
  // with only what could be read.
  if (!read.clean()) {
    const auto kept = Files::KeepDamagedCopy(path_, *text);
    Debug::LogError("The leaderboard standings are damaged (" + SummarizeProblems(read.problems) +
                    "); kept as " + kept.value_or("nothing, the copy could not be written") +
                    ", going on with what could be read");
  }
  standings_ = std::move(read.value);
}

void LeaderboardStandIn::SaveStandings() const {
  // A data folder that cannot be written was reported once at start; the standings are kept in memory then.
  if (!path_.empty() && StandingsFolderExists(path_)) BackgroundWrites::Submit(path_, standings_.ToText());
}

// The queue is chosen when the reply is made, so a reply queued before HoldReplies still goes out
// on time.
void LeaderboardStandIn::Queue(std::function<void()> deliver) {
  (holding_ ? held_ : queued_).push_back({Time::frameCount, std::move(deliver)});
}

template <class Result>
void LeaderboardStandIn::Answer(Result result, SuccessCallback<Result> onSuccess) {
  // The result is moved into the closure because the caller's locals are gone by delivery. A reply
  // without a callback still takes its place in the queue and counts in pendingReplies.
  Queue([result = std::move(result), onSuccess = std::move(onSuccess)] {
    if (onSuccess) onSuccess(result);
  });
}

void LeaderboardStandIn::Refuse(std::string error, int httpCode, std::string message, ErrorCallback onError) {
  LeaderboardError e;
  e.HttpCode = httpCode;
  // Codes other than 401 and 503 read as BadRequest, so a new code needs a branch of its own here.
  e.HttpStatus = httpCode == 401 ? "Unauthorized" : httpCode == 503 ? "ServiceUnavailable" : "BadRequest";
  e.Error = std::move(error);
  e.ErrorMessage = std::move(message);
  Queue([e = std::move(e), onError = std::move(onError)] {
    if (onError) onError(e);
  });
}

// Takes the callback by reference because the caller still needs it after a true result; Refuse
// gets a copy. The failure switch is tested first, so a player who is not logged in sees 503
// rather than 401 while calls are set to fail.
bool LeaderboardStandIn::Admit(const ErrorCallback& onError) {
  if (callsFail_) {
    Refuse("ServiceUnavailable", 503, kUnavailableMessage, onError);
    return false;
  }
  // The id is looked up again because standingsForTests hands out the standings for changing, and
  // the account may be gone since the login.
  if (playerId_.empty() || !standings_.Find(playerId_)) {
    Refuse("NotLoggedIn", 401, "Must be logged in to call this method", onError);
    return false;
  }
  return true;
}

void LeaderboardStandIn::LoginWithAndroidDeviceID(const LoginWithAndroidDeviceIDRequest& request,
                                                  SuccessCallback<LoginResult> onSuccess, ErrorCallback onError) {
  // Cleared ahead of the checks, so a failed login also ends the login that was there before.
  playerId_.clear();
  if (callsFail_) return Refuse("ServiceUnavailable", 503, kUnavailableMessage, std::move(onError));
  if (request.TitleId.empty()) return Refuse("InvalidTitleId", 400, "No title id was given", std::move(onError));
  if (request.AndroidDeviceId.empty())
    return Refuse("InvalidParams", 400, "AndroidDeviceId is required", std::move(onError));
  bool created = false;
  const LeaderboardStandings::Account* account =
      standings_.Login(request.AndroidDeviceId, request.CreateAccount, created);
  if (!account) return Refuse("AccountNotFound", 400, "No account for this device", std::move(onError));
  // The id is copied out at once: the account pointer leads into a vector and does not outlast the
  // next account added.
  playerId_ = account->PlayFabId;
  if (created) SaveStandings();
  Answer(LoginResult{playerId_, created}, std::move(onSuccess));
}

void LeaderboardStandIn::UpdateUserTitleDisplayName(const UpdateUserTitleDisplayNameRequest& request,
                                                    SuccessCallback<UpdateUserTitleDisplayNameResult> onSuccess,
                                                    ErrorCallback onError) {
  if (!Admit(onError)) return;
  // Admit has already found the account, so false can only mean that the name was refused.
  if (!standings_.SetDisplayName(playerId_, request.DisplayName))
    return Refuse("InvalidParams", 400, "DisplayName is empty, too long or holds characters a name may not hold",
                  std::move(onError));
  SaveStandings();
  Answer(UpdateUserTitleDisplayNameResult{request.DisplayName}, std::move(onSuccess));
}

void LeaderboardStandIn::UpdatePlayerStatistics(const UpdatePlayerStatisticsRequest& request,
                                                SuccessCallback<UpdatePlayerStatisticsResult> onSuccess,
                                                ErrorCallback onError) {
  if (!Admit(onError)) return;
  // Names are checked before the first update, so one nameless entry leaves the whole request
  // unapplied. all_of is true for an empty list, which is why emptiness is tested separately.
  const bool named = std::all_of(request.Statistics.begin(), request.Statistics.end(),
                                 [](const StatisticUpdate& u) { return !u.StatisticName.empty(); });
  if (request.Statistics.empty() || !named)
    return Refuse("InvalidParams", 400, "Statistics need a name each", std::move(onError));
  for (const StatisticUpdate& u : request.Statistics) standings_.UpdateStatistic(playerId_, u.StatisticName, u.Value);
  SaveStandings();
  Answer(UpdatePlayerStatisticsResult{}, std::move(onSuccess));
}

void LeaderboardStandIn::GetAccountInfo(const GetAccountInfoRequest&, SuccessCallback<GetAccountInfoResult> onSuccess,
                                        ErrorCallback onError) {
  if (!Admit(onError)) return;
  Answer(GetAccountInfoResult{UserAccountInfo{playerId_}}, std::move(onSuccess));
}

void LeaderboardStandIn::GetLeaderboard(const GetLeaderboardRequest& request,
                                        SuccessCallback<GetLeaderboardResult> onSuccess, ErrorCallback onError) {
  if (!Admit(onError)) return;
  // A start past the last row is no error: Top then gives an empty list and the call succeeds.
  if (request.StatisticName.empty() || request.StartPosition < 0 || request.MaxResultsCount < 1 ||
      request.MaxResultsCount > 100)
    return Refuse("InvalidParams", 400, "StatisticName, StartPosition >= 0, MaxResultsCount 1 to 100",
                  std::move(onError));
  GetLeaderboardResult result{standings_.Top(request.StatisticName, request.StartPosition, request.MaxResultsCount)};
  Answer(std::move(result), std::move(onSuccess));
}

void LeaderboardStandIn::GetLeaderboardAroundPlayer(const GetLeaderboardAroundPlayerRequest& request,
                                                    SuccessCallback<GetLeaderboardAroundPlayerResult> onSuccess,
                                                    ErrorCallback onError) {
  if (!Admit(onError)) return;
  if (request.StatisticName.empty() || request.MaxResultsCount < 1 || request.MaxResultsCount > 100)
    return Refuse("InvalidParams", 400, "StatisticName, MaxResultsCount 1 to 100", std::move(onError));
  // A player without a value in this statistic gets a success with no rows.
  GetLeaderboardAroundPlayerResult result{
      standings_.Around(playerId_, request.StatisticName, request.MaxResultsCount)};
  Answer(std::move(result), std::move(onSuccess));
}

// Delivers what was queued before this frame began; replies queued by the callbacks wait for a later frame.
void LeaderboardStandIn::DeliverReplies() {
  // Frames never decrease along the queue, so looking at the front is enough. A reply queued in
  // frame 10 stays while frameCount is 10 and goes out at 11.
  while (!queued_.empty() && queued_.front().frame < Time::frameCount) {
    // Taken off the queue before it runs, since the callback may queue more replies or drain the
    // queue itself.
    auto deliver = std::move(queued_.front().deliver);
    queued_.pop_front();
    deliver();
  }
}

void LeaderboardStandIn::ReleaseReplies(Order order) {
  holding_ = false;
  if (order == Order::Reversed) std::reverse(held_.begin(), held_.end());
  // Stamped anew with the current frame, which keeps the queue's frames in order and puts delivery
  // off to a later frame.
  for (Reply& r : held_) queued_.push_back({Time::frameCount, std::move(r.deliver)});
  held_.clear();
}

void LeaderboardStandIn::DeliverAllNow() {
  holding_ = false;
  for (Reply& r : held_) queued_.push_back(std::move(r));
  held_.clear();
  // The count is fixed before the first callback, so replies queued by callbacks are left for
  // later. The empty check covers a callback that drains the queue itself.
  for (std::size_t count = queued_.size(); count > 0 && !queued_.empty(); --count) {
    auto deliver = std::move(queued_.front().deliver);
    queued_.pop_front();
    deliver();
  }
}

}  // namespace sky::leaderboard
