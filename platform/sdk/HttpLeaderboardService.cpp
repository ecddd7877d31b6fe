#include "platform/sdk/HttpLeaderboardService.h"

#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/json/Json.h"

namespace sky::leaderboard {
namespace {

// What came back for one call, as the worker saw it.
struct HttpOutcome {
  bool reached = false;  // false: no HTTP reply at all (refused, timed out, cut)
  int status = 0;
  std::string body;
  std::string transportError;
  std::optional<LeaderboardError> notSent;  // the call was refused before it was sent
};

// A call's reply turned into the one callback to run on the main thread.
using Delivery = std::function<void()>;

struct Call {
  std::string operation;
  std::string body;
  bool isLogin = false;
  std::function<Delivery(const HttpOutcome&)> settle;  // runs on the worker: decodes, picks the callback
};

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

LeaderboardError NotLoggedIn() {
  return {0, "", "NotLoggedIn", "no login of this client has succeeded; the call was not sent"};
}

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

struct ServiceAddress {
  std::string schemeHostPort;  // "http://host:port"
  std::string pathPrefix;      // "" or "/prefix"
};

std::optional<ServiceAddress> ParseServiceUrl(std::string url) {
  while (!url.empty() && url.back() == '/') url.pop_back();
  const std::size_t schemeEnd = url.find("://");
  if (schemeEnd == std::string::npos) return std::nullopt;
  const std::string scheme = url.substr(0, schemeEnd);
  if (scheme != "http" && scheme != "https") return std::nullopt;
  const std::size_t pathStart = url.find('/', schemeEnd + 3);
  ServiceAddress address{url.substr(0, pathStart), pathStart == std::string::npos ? "" : url.substr(pathStart)};
  if (address.schemeHostPort.size() <= schemeEnd + 3) return std::nullopt;
  return address;
}

class HttpLeaderboardService final : public LeaderboardService {
 public:
  HttpLeaderboardService(const ServiceAddress& address, const HttpLeaderboardTimeouts& timeouts)
      : address_(address), timeouts_(timeouts), worker_([this] { Work(); }) {}

  // A call still on its way is cut off rather than waited for; its reply, like every undelivered one, is dropped.
  ~HttpLeaderboardService() override {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      if (http_) http_->stop();
    }
    wake_.notify_all();
    worker_.join();
  }

  void LoginWithAndroidDeviceID(const LoginWithAndroidDeviceIDRequest& request, SuccessCallback<LoginResult> onSuccess,
                                ErrorCallback onError) override {
    const Json::Value body = {
        {"TitleId", request.TitleId}, {"AndroidDeviceId", request.AndroidDeviceId}, {"CreateAccount", request.CreateAccount}};
    Send<LoginResult>("LoginWithAndroidDeviceID", body, std::move(onSuccess), std::move(onError), true);
  }

  void UpdateUserTitleDisplayName(const UpdateUserTitleDisplayNameRequest& request,
                                  SuccessCallback<UpdateUserTitleDisplayNameResult> onSuccess,
                                  ErrorCallback onError) override {
    Send<UpdateUserTitleDisplayNameResult>("UpdateUserTitleDisplayName", {{"DisplayName", request.DisplayName}},
                                           std::move(onSuccess), std::move(onError));
  }

  void UpdatePlayerStatistics(const UpdatePlayerStatisticsRequest& request,
                              SuccessCallback<UpdatePlayerStatisticsResult> onSuccess, ErrorCallback onError) override {
    Json::Value statistics = Json::Value::array();
    for (const StatisticUpdate& update : request.Statistics)
      statistics.push_back({{"StatisticName", update.StatisticName}, {"Value", update.Value}});
    Send<UpdatePlayerStatisticsResult>("UpdatePlayerStatistics", {{"Statistics", std::move(statistics)}},
                                       std::move(onSuccess), std::move(onError));
  }

  void GetAccountInfo(const GetAccountInfoRequest&, SuccessCallback<GetAccountInfoResult> onSuccess,
                      ErrorCallback onError) override {
    Send<GetAccountInfoResult>("GetAccountInfo", Json::Value::object(), std::move(onSuccess), std::move(onError));
  }

  void GetLeaderboard(const GetLeaderboardRequest& request, SuccessCallback<GetLeaderboardResult> onSuccess,
                      ErrorCallback onError) override {
    const Json::Value body = {{"StatisticName", request.StatisticName},
                              {"StartPosition", request.StartPosition},
                              {"MaxResultsCount", request.MaxResultsCount}};
    Send<GetLeaderboardResult>("GetLeaderboard", body, std::move(onSuccess), std::move(onError));
  }

  void GetLeaderboardAroundPlayer(const GetLeaderboardAroundPlayerRequest& request,
                                  SuccessCallback<GetLeaderboardAroundPlayerResult> onSuccess,
                                  ErrorCallback onError) override {
    const Json::Value body = {{"StatisticName", request.StatisticName}, {"MaxResultsCount", request.MaxResultsCount}};
    Send<GetLeaderboardAroundPlayerResult>("GetLeaderboardAroundPlayer", body, std::move(onSuccess),
                                           std::move(onError));
  }

  // Only replies that arrived before this call are run: one that lands while they run (or a reply to a call made
  // by one of these callbacks) waits for the next frame.
  void DeliverReplies() override {
    std::deque<Delivery> ready;
    {
      std::lock_guard lock(mutex_);
      ready.swap(arrived_);
    }
    for (Delivery& delivery : ready) delivery();
  }

 private:
  template <class Result>
  void Send(const char* operation, const Json::Value& body, SuccessCallback<Result> onSuccess, ErrorCallback onError,
            bool isLogin = false) {
    Call call{operation, Json::DumpCompact(body), isLogin,
              [onSuccess = std::move(onSuccess), onError = std::move(onError)](const HttpOutcome& outcome) {
                return Settle<Result>(outcome, onSuccess, onError);
              }};
    {
      std::lock_guard lock(mutex_);
      queued_.push_back(std::move(call));
    }
    wake_.notify_one();
  }

  void Work() {
    httplib::Client http(address_.schemeHostPort);
    http.set_connection_timeout(timeouts_.connect);
    http.set_read_timeout(timeouts_.read);
    http.set_write_timeout(timeouts_.write);
    http.set_keep_alive(true);
    http.set_tcp_nodelay(true);
    {
      std::lock_guard lock(mutex_);
      http_ = &http;
    }
    for (;;) {
      Call call;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
        if (stopping_) {
          http_ = nullptr;
          return;
        }
        call = std::move(queued_.front());
        queued_.pop_front();
      }
      Delivery delivery = Perform(http, call);
      std::lock_guard lock(mutex_);
      arrived_.push_back(std::move(delivery));
    }
  }

  // One attempt, never repeated. A login's ticket (or its failure) decides how the calls after it are sent.
  Delivery Perform(httplib::Client& http, const Call& call) {
    if (!call.isLogin && sessionTicket_.empty()) {
      HttpOutcome refused;
      refused.notSent = NotLoggedIn();
      return call.settle(refused);
    }
    httplib::Headers headers;
    if (!call.isLogin) headers.emplace("X-Authorization", sessionTicket_);
    const httplib::Result result =
        http.Post((address_.pathPrefix + "/Client/" + call.operation).c_str(), headers, call.body, "application/json");
    HttpOutcome outcome;
    if (result) outcome = {true, result->status, result->body, {}, std::nullopt};
    else outcome.transportError = httplib::to_string(result.error());
    if (call.isLogin) sessionTicket_ = TicketOf(outcome);
    return call.settle(outcome);
  }

  static std::string TicketOf(const HttpOutcome& outcome) {
    if (!outcome.reached || outcome.status != 200) return {};
    const std::optional<Json::Value> reply = Json::Parse(outcome.body).value;
    if (!reply || !reply->is_object() || !reply->contains("data") || !(*reply)["data"].is_object()) return {};
    return Text((*reply)["data"], "SessionTicket");
  }

  const ServiceAddress address_;
  const HttpLeaderboardTimeouts timeouts_;
  std::string sessionTicket_;  // the worker's own: the latest login's, empty when it failed
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Call> queued_;
  std::deque<Delivery> arrived_;
  bool stopping_ = false;
  httplib::Client* http_ = nullptr;  // the worker's, while it runs: stopped from the destructor
  std::thread worker_;  // last: it starts once everything above exists
};

}  // namespace

std::unique_ptr<LeaderboardService> MakeHttpLeaderboardService(const std::string& url,
                                                               const HttpLeaderboardTimeouts& timeouts) {
  const std::optional<ServiceAddress> address = ParseServiceUrl(url);
  if (!address) return nullptr;
  return std::make_unique<HttpLeaderboardService>(*address, timeouts);
}

std::unique_ptr<LeaderboardService> MakeHttpLeaderboardService(const std::string& url) {
  return MakeHttpLeaderboardService(url, HttpLeaderboardTimeouts{});
}

}  // namespace sky::leaderboard
