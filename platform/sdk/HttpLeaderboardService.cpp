#include "platform/sdk/HttpLeaderboardService.h"

#include <httplib.h>

#include <algorithm>
#include <climits>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/json/Json.h"
#include "platform/text/NameCleaning.h"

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

// An id is compared, never shown: an id the client could not send back as it came is no id.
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

LeaderboardError NotLoggedIn() {
  return {0, "", "NotLoggedIn", "no login of this client has succeeded; the call was not sent"};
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
      : address_(address), timeouts_(timeouts), watchdog_([this] { Watch(); }), worker_([this] { Work(); }) {}

  // A call still on its way is cut off rather than waited for; its reply, like every undelivered one, is dropped.
  ~HttpLeaderboardService() override {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      if (http_) http_->stop();
    }
    wake_.notify_all();
    watch_.notify_all();
    worker_.join();
    watchdog_.join();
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
    httplib::Request request;
    request.method = "POST";
    request.path = address_.pathPrefix + "/Client/" + call.operation;
    request.headers.emplace("Content-Type", "application/json");
    if (!call.isLogin) request.headers.emplace("X-Authorization", sessionTicket_);
    request.body = call.body;
    // The reply is taken in as it comes, so that one larger than the cap (or endless) is cut off at the cap.
    std::string body;
    bool tooLarge = false;
    request.content_receiver = [&](const char* data, std::size_t size, std::uint64_t, std::uint64_t) {
      tooLarge = body.size() + size > timeouts_.maxReplyBytes;
      if (!tooLarge) body.append(data, size);
      return !tooLarge;
    };
    ArmWatchdog(std::chrono::steady_clock::now() + timeouts_.whole);
    const httplib::Result result = http.send(request);
    const bool tooSlow = DisarmWatchdog();
    HttpOutcome outcome;
    if (result && !tooLarge && !tooSlow) outcome = {true, result->status, std::move(body), {}, std::nullopt};
    else if (tooLarge) outcome.transportError = "its reply is larger than " + std::to_string(timeouts_.maxReplyBytes) + " bytes";
    else if (tooSlow) outcome.transportError = "its reply took longer than " + std::to_string(timeouts_.whole.count()) + " ms";
    else outcome.transportError = httplib::to_string(result.error());
    if (call.isLogin) sessionTicket_ = TicketOf(outcome);
    return call.settle(outcome);
  }

  // The watchdog cuts the call on its way once its whole time is up: a reply trickling in a byte at a time never
  // runs into the read time-out, which counts from the last byte.
  void ArmWatchdog(std::chrono::steady_clock::time_point deadline) {
    {
      std::lock_guard lock(mutex_);
      deadline_ = deadline;
      cutOff_ = false;
    }
    watch_.notify_all();
  }

  bool DisarmWatchdog() {
    std::lock_guard lock(mutex_);
    deadline_.reset();
    return cutOff_;
  }

  void Watch() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
      if (!deadline_) {
        watch_.wait(lock);
        continue;
      }
      const auto deadline = *deadline_;
      if (watch_.wait_until(lock, deadline) == std::cv_status::timeout && deadline_ == deadline && http_) {
        cutOff_ = true;
        http_->stop();
        deadline_.reset();
      }
    }
  }

  static std::string TicketOf(const HttpOutcome& outcome) {
    if (!outcome.reached || outcome.status != 200) return {};
    const std::optional<Json::Value> reply = Json::Parse(outcome.body).value;
    if (!reply || !reply->is_object() || !reply->contains("data") || !(*reply)["data"].is_object()) return {};
    return Id((*reply)["data"], "SessionTicket");
  }

  const ServiceAddress address_;
  const HttpLeaderboardTimeouts timeouts_;
  std::string sessionTicket_;  // the worker's own: the latest login's, empty when it failed
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Call> queued_;
  std::deque<Delivery> arrived_;
  bool stopping_ = false;
  httplib::Client* http_ = nullptr;  // the worker's, while it runs: stopped from the destructor and the watchdog
  std::condition_variable watch_;
  std::optional<std::chrono::steady_clock::time_point> deadline_;  // of the call on its way
  bool cutOff_ = false;  // the watchdog stopped that call
  std::thread watchdog_;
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
